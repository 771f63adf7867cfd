#pragma once
// The one way the program shows a dialog modally. Tests (and headless runs)
// put a runner in its place that drives the dialog or answers for it, so no
// test waits on an event loop of its own.
#include <functional>

class QDialog;

using ModalRunner = std::function<int(QDialog&)>;
// Replaces how dialogs run; empty: QDialog::exec.
void sg_SetModalRunner(ModalRunner runner);
// Runs the dialog modally and returns its result.
int sg_RunModal(QDialog& dialog);
