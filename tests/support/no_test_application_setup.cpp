#include "test_application.h"

// For test programs whose part needs nothing set up beyond the QApplication.
void setUpTestApplication() {}
