#pragma once
// "System Warning": a warning box that may close itself.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN006;
}

class TfrmCMN006 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN006(QWidget* parent = nullptr);
    ~TfrmCMN006() override;

    QString xWarning;
    int xTimer = 0;  // milliseconds; 0 or less stays open

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfrmCMN006> ui;
};
