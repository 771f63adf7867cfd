#pragma once
// "Query Builder Report Results": asks the parameters a stored query's
// flags and placeholders call for, runs it as one read-only statement with
// the values bound, and shows its rows in a grid with customisation,
// grouping, filters and Excel export.
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/writer/SysRepWriter.h"

#include <QString>
#include <QWidget>

class BrtComboBox;
class BrtGrid;
class MessageStatusBar;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

class TfrmUTL990 : public QWidget, public ToolbarClient {
    Q_OBJECT
public:
    explicit TfrmUTL990(QWidget* parent = nullptr);
    ~TfrmUTL990() override;

    QString sFlags, sMainSQL, sSetCO, sSetBranch, sSetDate, sSetAP, sCO, sBranch, sTranDate, sFromDate, sToDate, sAPFrom,
        sAPTo, sSQL;
    int sAP = 0;

    void FormShow();
    // The three steps of Execute; false when one stopped (its message shown).
    bool btnExecuteClick();
    // Leaving a period edit; false when the period is not on file.
    bool ValidateAP(QLineEdit* edit);
    void cmbCompanyChange();

    QLineEdit* Edit(const QString& name) const;
    BrtComboBox& cmbCompany() const { return *cmbCompany_; }
    BrtComboBox& cmbBranch() const { return *cmbBranch_; }
    QTableWidget& DataFields() const { return *fields_; }
    BrtGrid& Grid() const { return *grid_; }
    QLabel& lblCount() const { return *lblCount_; }
    bool OnResults() const;
    QString StatusText() const;

    QString toolbarFlags() const override { return QStringLiteral("NNNNNNNNNN"); }
    void toolbarKeyPress(QObject*, int) override {}

protected:
    void showEvent(QShowEvent* e) override;
    void showPage(int page);
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool refuse(QWidget* field, const QString& message);
    void showSelection();

    QStackedWidget* pages_;
    QLineEdit *edName_, *edDesc_;
    BrtComboBox *cmbCompany_, *cmbBranch_;
    QTableWidget* fields_;
    BrtGrid* grid_;
    QLabel* lblCount_;
    MessageStatusBar* status_;
    QWidget *dates_, *periods_;
    bool shown_ = false, found_ = false;
};
