#pragma once
// "Machine & System Information": who is logged in on which workstation and
// against which databases, with the refresh of parameters and rights, the
// manual till-database upgrade, the user's own password change and the
// viewer of the loaded parameters and access values.
#include <QDialog>
#include <memory>

class QLineEdit;
namespace Ui {
class TfrmCMN902;
}

// The displayed connection string with the value after "Password=" masked.
QString sg_MaskConnectString(const QString& connectString);

class TfrmCMN902 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN902(QWidget* parent = nullptr);
    ~TfrmCMN902() override;

    void FormShow();
    void btnRefreshClick();   // F5
    void btnUpgradeClick();   // F7
    void btnPasswordClick();  // F9
    void btnParamsClick();    // Alt+5

    // A read-only field by its object name ("edDBVersion").
    QString field(const QString& name) const;
    bool keepAliveTicked() const;
    QString keepAliveCaption() const;
    bool connectionPageShown() const;

private:
    void setField(const char* name, const QString& value);
    std::unique_ptr<Ui::TfrmCMN902> ui;
};
