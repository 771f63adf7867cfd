#pragma once
// "System Error": the dialog of every failure.
#include "core/ui/SystemDialog.h"

#include <memory>

namespace Ui {
class TfrmCMN001;
}

class TfrmCMN001 : public TSystemDialog {
    Q_OBJECT
public:
    explicit TfrmCMN001(QWidget* parent = nullptr);
    ~TfrmCMN001() override;

    QString xErrorNo, xMessage, xComment, xPrgName, xRoutine, xVersion, xLogMsg;
    // Set by the picture button: the program ends once the dialog has closed.
    bool xTerminate = false;

    // Height without the "Suggestions / Solutions" panel.
    static constexpr int kHeightWithoutComment = 320;

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfrmCMN001> ui;
};
