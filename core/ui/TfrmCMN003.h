#pragma once
// "System Message": a message box that may close itself.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN003;
}

class TfrmCMN003 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN003(QWidget* parent = nullptr);
    ~TfrmCMN003() override;

    QString xMessage;
    int xTimer = 0;  // milliseconds; 0 or less stays open

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfrmCMN003> ui;
};
