#pragma once
// "System Prompt": a yes/no question. Y answers yes, N answers no, and
// closing it any other way answers no.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN004;
}

class TfrmCMN004 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN004(QWidget* parent = nullptr);
    ~TfrmCMN004() override;

    QString xTitle, xMessage;
    bool xResult = false;

    void reject() override;

protected:
    void formShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(bool yes);

private:
    std::unique_ptr<Ui::TfrmCMN004> ui;
};
