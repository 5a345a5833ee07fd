/*
 * Shows the about dialog with no fields bound to it.
 */
#include "ui/main_window.h"
#include "platform/services.h"

void MainWindow::CmAbout() { Services().RunDialog(this, "AAbout", {}); }
