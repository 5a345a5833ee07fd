#include "ui/main_window.h"
#include "ui/platform/services.h"

void MainWindow::CmAbout() { Services().RunDialog(this, "AAbout", {}); }
