// Windows, UI Automation. NVDA and Narrator speak a value change only for the element with focus,
// and nothing in the calculator takes focus; they do speak a notification event raised for the
// foreground window, as Windows' own calculator does for its results. The event's function
// appeared in Windows 10 1709 and is missing elsewhere (Wine 8, for one), so it is looked up when
// first needed, and without it nothing is announced.
#include <QAccessible>
#include <QWidget>

#include <windows.h>  // with ole2.h, for BSTR

#include "calc/screen_reader.h"

namespace {

// The provider is an IRawElementProviderSimple, passed on here as the IUnknown it derives from.
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text,
                                                BSTR activityId);

// NotificationKind_ActionCompleted; NotificationProcessing_ImportantMostRecent, so that a quick run
// of keys is heard by its last result rather than queued.
constexpr int kActionCompleted = 2;
constexpr int kImportantMostRecent = 1;

template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

struct UiaFunctions {
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
};

const UiaFunctions& uiaFunctions() {
    static const UiaFunctions functions = [] {
        UiaFunctions found;
        // Kept loaded for the program's life.
        if (HMODULE module = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.hostProviderFromHwnd = lookUp<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
            found.raiseNotificationEvent =
                lookUp<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
        }
        return found;
    }();
    return functions;
}

}  // namespace

namespace screen_reader {

Bridge platformBridge() {
    return Bridge::UiAutomation;
}

void announce(QWidget& source, const QString& text) {
    // Qt's bridge turns active once a UI Automation client has asked for the window.
    if (!QAccessible::isActive()) return;
    const WId window = source.window()->internalWinId();
    const UiaFunctions& uia = uiaFunctions();
    if (!window || !uia.hostProviderFromHwnd || !uia.raiseNotificationEvent) return;
    IUnknown* provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(reinterpret_cast<HWND>(window), &provider)) || !provider) return;
    BSTR spoken =
        SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
    BSTR activity = SysAllocString(L"RPNCalculator.Display");
    if (spoken && activity)
        uia.raiseNotificationEvent(provider, kActionCompleted, kImportantMostRecent, spoken, activity);
    SysFreeString(activity);
    SysFreeString(spoken);
    provider->Release();
}

// Qt's bridge passes the pressed state on as it is.
void reportPressed(QWidget&, bool) {}

}  // namespace screen_reader
