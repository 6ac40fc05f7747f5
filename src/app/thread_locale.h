#pragma once

// The C library's locale belongs to the whole process, and setlocale(), which QApplication's
// constructor calls, may not run while another thread reads it (number parsing, character
// classes). A thread that runs meanwhile reads a locale of its own: the portable "C" locale, set
// for that thread only, which nothing else sees or changes.

#include <locale.h>

class ThreadCLocale {
public:
    ThreadCLocale() : _locale(newlocale(LC_ALL_MASK, "C", locale_t{})) {
        if (_locale) _previous = uselocale(_locale);
    }
    ~ThreadCLocale() {
        if (!_locale) return;
        uselocale(_previous);
        freelocale(_locale);
    }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

    // False when the locale could not be made (no memory): the thread still reads the process's.
    explicit operator bool() const { return _locale != locale_t{}; }

private:
    locale_t _locale;
    locale_t _previous{};
};
