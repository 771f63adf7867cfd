#pragma once
// "Print Request": asked before every report run; " Yes" is the default.
// Y answers yes, N answers no, and closing it any other way answers no.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN007;
}

class TfrmCMN007 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN007(QWidget* parent = nullptr);
    ~TfrmCMN007() override;

    QString xMessage;
    bool xResult = false;

    void reject() override;

protected:
    void formShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(bool yes);

private:
    std::unique_ptr<Ui::TfrmCMN007> ui;
};
