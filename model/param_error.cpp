/*
 * Shows the refusal through Services(), so this code needs no window.
 */
#include "model/wire_object.h"
#include "platform/services.h"

void ReportParamError() {
  Services().MessageBox(nullptr, "Ошибка задания параметров", "Voxtrel error", MB_OK | MB_ICONHAND);
}
