#pragma once
// "Debtors : View Document": one trading document of a debtor (its header,
// its lines or, for a payment, its allocation lines, its tenders and its
// foreign-currency tenders). A user with the right ("DEB" 90) corrects the
// document's static details (F5, then F10) through deb108_CorrectDocument
// (DocumentCorrection.h); the window binds its layout (forms/TfrmDEB108.ui)
// to the document and shows the correction's refusal. Opened through the
// return area (gRetText01 account, 02 name, 03 document number, 04 type) as
// a new window each time.
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/accounts/DocumentCorrection.h"

#include <QString>
#include <QWidget>
#include <memory>

class BrtGrid;
class QLineEdit;
namespace Ui {
class TfrmDEB108;
}

class TfrmDEB108 : public QWidget, public ToolbarClient {
    Q_OBJECT
public:
    explicit TfrmDEB108(QWidget* parent = nullptr);
    ~TfrmDEB108() override;
    QSize sizeHint() const override { return {1060, 540}; }

    void FormShow();
    // The document into the fields; false when it is not on file.
    bool ExtractData();
    // F5: the document read again as the correction's starting point, and
    // the edit mode; false without the right.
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
    BrtGrid& Lines() const;
    BrtGrid& Allocations() const;
    QString StatusText() const;
    // The widget that has the focus, by its field's caption ("" for none).
    QString FocusedField() const;

    QString sTxTp, sSalesrep, sSourceBranch, sVATIndicator;
    int sHdrRecID = 0;

    QString toolbarFlags() const override { return QStringLiteral("YYYYNYNNNN"); }
    void toolbarKeyPress(QObject* sender, int key) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BuildDetailGrid();
    void BuildAllocationGrid();
    void ShowCCYRates();
    void ExtractCCYValues();
    void SetEditMode(const QString& kind);
    void fill(const DebtorDocument& d);
    TypedFields typed() const;
    QWidget* fieldWidget(const QString& column) const;
    QLineEdit* edit(const QString& caption) const;
    // The controls of foreign currency i (0 the first) by their name.
    template <typename W>
    W* ccy(const char* name, int i) const {
        return findChild<W*>(QLatin1String(name) + QString::number(i + 1));
    }

    std::unique_ptr<Ui::TfrmDEB108> ui;
    QString account_, name_, docNo_;
    DebtorDocument read_;
    bool shown_ = false, editing_ = false;
};
