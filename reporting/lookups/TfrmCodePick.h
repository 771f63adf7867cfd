#pragma once
// The small creditor code pick lists: "Creditors : Select a Claim Reason"
// (TfrmCRD904) and "Creditors : Select a Rebate Code" (TfrmCRD906). Both are
// a read-only grid over every column of one company table; Enter, a double
// click or "Select" take the current row's code and description.
#include <QDialog>
#include <QString>
#include <functional>

class QTableWidget;

class TfrmCodePick : public QDialog {
    Q_OBJECT
public:
    struct Column {
        const char* caption;
        const char* field;
        bool tick = false;    // "Y" ticked, anything else clear
        bool hidden = false;
    };
    struct Spec {
        const char* unit;      // "CRD904"
        const char* caption;
        const char* table;
        const char* codeField;
        const char* order;
        std::vector<Column> columns;
    };
    explicit TfrmCodePick(const Spec& spec, QWidget* parent = nullptr);
    ~TfrmCodePick() override;

    // Outputs: emptied at show, set by a choice.
    QString xCode, xDesc;

    void FormShow();
    void dxSelectClick();
    void dxExitClick();
    QTableWidget* Grid() const { return grid_; }

    // Shows the dialog modally (tests work it instead).

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // What a failing list query does (the two lists differ).
    virtual void ListFailed(const QString& serverMessage) = 0;

    Spec spec_;

private:
    QTableWidget* grid_ = nullptr;
    bool shown_ = false;
};

class TfrmCRD904 : public TfrmCodePick {
    Q_OBJECT
public:
    explicit TfrmCRD904(QWidget* parent = nullptr);
    QString& xClaimCode = xCode;
    QString& xClaimDesc = xDesc;

protected:
    void ListFailed(const QString& serverMessage) override;  // reported, the list stays open and empty
};

class TfrmCRD906 : public TfrmCodePick {
    Q_OBJECT
public:
    explicit TfrmCRD906(QWidget* parent = nullptr);
    QString& xRebateCode = xCode;
    QString& xRebateDesc = xDesc;

protected:
    void ListFailed(const QString& serverMessage) override;  // reported, the dialog closes
};
