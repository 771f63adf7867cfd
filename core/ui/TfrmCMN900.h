#pragma once
// The supervisor over-ride windows over their logic (SysAccess.h): the
// single one "Supervisor Over-Ride Code Required" and the double one
// "Double Supervisor Over-Ride Required". Typed letters become upper case;
// passwords show "#"-style masking; refusals go to the status line.
#include "core/SysAccess.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmCMN900;
class TfrmCMN901;
}  // namespace Ui

class TfrmCMN900 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN900(TSupervisorOverride& logic, QWidget* parent = nullptr);
    ~TfrmCMN900() override;
    void Proceed();
    void SetTyped(const QString& code, const QString& password);
    QString StatusText() const;

private:
    std::unique_ptr<Ui::TfrmCMN900> ui;
    TSupervisorOverride& logic_;
};

class TfrmCMN901 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN901(TDoubleOverride& logic, QWidget* parent = nullptr);
    ~TfrmCMN901() override;
    void Proceed();
    void SetTyped(const QString& code1, const QString& password1, const QString& code2, const QString& password2);
    QString StatusText() const;

private:
    std::unique_ptr<Ui::TfrmCMN901> ui;
    TDoubleOverride& logic_;
};
