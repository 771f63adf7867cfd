#pragma once
// "Debtors : View Document": one trading document of a debtor (its header,
// its lines or, for a payment, its allocation lines, its tenders and its
// foreign-currency tenders). A user with the right ("DEB" 90) corrects the
// document's static details (F5, then F10): checked (a valid date in an open
// period, the period left open too, Paid + Balance the document's amount),
// written to the header, the debtor transaction, the lines and the
// document's own general-ledger lines, the aged balances rebuilt and every
// changed header column audited, all in one transaction. Opened through the
// return area (gRetText01 account, 02 name, 03 document number, 04 type) as
// a new window each time.
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/accounts/ToolFormParts.h"

#include <QHash>
#include <QString>
#include <QWidget>

class BrtComboBox;
class BrtGrid;
class MessageStatusBar;
class NavBar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class TfrmDEB108 : public QWidget, public ToolbarClient {
    Q_OBJECT
public:
    explicit TfrmDEB108(QWidget* parent = nullptr);
    ~TfrmDEB108() override;
    QSize sizeHint() const override { return {1060, 540}; }

    void FormShow();
    // The document into the fields; false when it is not on file.
    bool ExtractData();
    // F5: the pre-image and the edit mode; false without the right.
    bool UpdateDetails();
    // F10: true when the correction was written.
    bool Save();
    // Ctrl+X: the audit trail of this form and account.
    bool AuditTrail();

    // The fields by caption ("Reference", "Paid Amount", ...).
    QString Field(const QString& caption) const;
    void SetField(const QString& caption, const QString& text);
    bool Editable(const QString& caption) const;
    QString Notes() const;
    void SetNotes(const QString& text);
    // The sales rep by code (the combo's item of that code).
    bool SetSalesrep(const QString& code);
    bool SaveShown() const;
    bool UtilitiesShown() const;
    int CurrentPage() const;
    bool PageShown(int page) const;
    BrtGrid& Lines() const { return *lines_; }
    BrtGrid& Allocations() const { return *allocations_; }
    QString StatusText() const;

    QString sTxTp, sSalesrep, sSourceBranch, sVATIndicator, sAuditSQL;
    int sHdrRecID = 0;

    QString toolbarFlags() const override { return QStringLiteral("YYYYNYNNNN"); }
    void toolbarKeyPress(QObject* sender, int key) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildGrids();
    void BuildDetailGrid();
    void BuildAllocationGrid();
    void ShowCCYRates();
    void ExtractCCYValues();
    void SetEditMode(const QString& kind);
    bool UpdateStaticDetails();
    bool refuse(const QString& text, const QString& focus = QString());

    QString account_, docNo_, ledgerAccount_;
    QHash<QString, QString> read_;  // the header as read, by upper-case column
    double ledgerAmount_ = 0;       // the debtor transaction's amount
    int ledgerRecID_ = 0, ledgerTrace_ = 0, ledgerAP_ = 0;
    bool shown_ = false, editing_ = false, hasLedger_ = false;

    FieldEdits fields_;
    QHash<QString, QString> columnOf_;  // caption -> header column
    QLineEdit *edMainAcc = nullptr, *edMainName = nullptr;
    QLabel *lblMainAcc = nullptr, *lblRecID = nullptr;
    BrtComboBox* cmbSalesrep = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    QTabWidget* pages_ = nullptr;
    QWidget* pageWidgets_[5] = {};
    QGroupBox *gbAddress = nullptr, *gbDelivery = nullptr, *gbContacts = nullptr, *gbCosts = nullptr;
    QLabel* ccyRate_[5] = {};
    QLabel* ccyName_[5] = {};
    QLineEdit* ccyAmount_[5] = {};
    QLineEdit* ccyChange_[5] = {};
    BrtGrid *lines_ = nullptr, *allocations_ = nullptr;
    NavBar* nav_ = nullptr;
    QGroupBox* utilities_ = nullptr;
    MessageStatusBar* status_ = nullptr;
};
