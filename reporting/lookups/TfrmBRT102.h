#pragma once
// "Select a CRM Manager": the customer-relationship managers of the company
// (DEBCRMMaster); Enter, a double click or "Select" take the current row.
#include "reporting/lookups/TfrmCodePick.h"

class TfrmBRT102 : public TfrmCodePick {
    Q_OBJECT
public:
    explicit TfrmBRT102(QWidget* parent = nullptr);
    QString& xName = xDesc;

protected:
    void ListFailed(const QString& serverMessage) override;  // reported, the grid stays empty
};
