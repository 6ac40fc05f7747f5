#include "test_application.h"

#include "calc/accessibility.h"

// Like the program, the calculator's accessible interfaces are installed before any widget exists.
void setUpTestApplication() {
    installAccessibility();
}
