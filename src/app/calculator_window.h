#pragma once

// The calculator screen inside the window host, as the program opens it: the one place where the
// two are put together, for the program, its benchmarks and its end-to-end tools.

#include <memory>
#include <string_view>

#include "channel/method_channel.h"
#include "host/window_host.h"

// The program's name as the desktop shows it: the application's and the window's title.
inline constexpr std::string_view kCalculatorTitle = "RPN Calculator";

// The screen sends its window requests through `messenger`, which must outlive the host. The
// window is not shown yet: `show()` opens it at the screen's natural size.
std::unique_ptr<WindowHost> makeCalculatorWindow(BinaryMessenger& messenger);
