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

// A runner that works dialogs of one class with `work` (for a test that
// drives one kind of dialog); it answers the dialog's result, or what `work`
// returns when that is an int. Dialogs of other classes get 0 (rejected).
#include <QDialog>
#include <type_traits>

template <class Dialog, class Work>
ModalRunner sg_ModalRunnerFor(Work work) {
    return [work = std::move(work)](QDialog& d) mutable -> int {
        auto* typed = dynamic_cast<Dialog*>(&d);
        if (!typed) return 0;
        if constexpr (std::is_void_v<decltype(work(*typed))>) {
            work(*typed);
            return d.result();
        } else {
            return work(*typed);
        }
    };
}
