// "Till Balance Archive" float card: the card is all in its template; the
// data set gives it one row.
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS036",
                           .caption = "Till Balance Archive",
                           .memo = "Print a Float Card",
                           .title = "Float Card",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS036 : public TfrmReportBase {
public:
    TfrmRPS036() : TfrmReportBase(kSpec) {}

private:
    bool Extract() override { return UseSelect(QStringLiteral(" SELECT 1 AS ONE ")); }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS036)
