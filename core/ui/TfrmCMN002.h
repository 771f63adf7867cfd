#pragma once
// "System  Information Message": an information box that may close itself.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN002;
}

class TfrmCMN002 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN002(QWidget* parent = nullptr);
    ~TfrmCMN002() override;

    QString xMessage, xVersion;
    int xTimer = 0;  // milliseconds; 0 or less stays open

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfrmCMN002> ui;
};
