#pragma once
// "Security Access": the refusal shown when the user lacks a right. Its
// wrapper places it.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN008;
}

class TfrmCMN008 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN008(QWidget* parent = nullptr);
    ~TfrmCMN008() override;

    QString xErrorNo, xPrgName, xRoutine;

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfrmCMN008> ui;
};
