#pragma once
// "BRANTEL : Program Version Mismatch": shown at start-up when this program
// and the version recorded for it differ. Closing it records a newer
// program's version; xReturn is "OK" when the program may go on.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN010;
}

class TfrmCMN010 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN010(QWidget* parent = nullptr);
    ~TfrmCMN010() override;

    QString xEXEVersion, xSystemVersion;
    QString xReturn;  // "START" while shown, "OK" to go on

    void reject() override;

protected:
    void formShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeButton();

private:
    std::unique_ptr<Ui::TfrmCMN010> ui;
};
