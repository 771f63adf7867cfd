#include "core/ui/ModalRunner.h"

#include <QDialog>

namespace {

ModalRunner& runner() {
    static ModalRunner r;
    return r;
}

}  // namespace

void sg_SetModalRunner(ModalRunner r) { runner() = std::move(r); }

int sg_RunModal(QDialog& dialog) {
    if (runner()) return runner()(dialog);
    return dialog.exec();
}
