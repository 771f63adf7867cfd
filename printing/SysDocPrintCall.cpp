#include "printing/SysDocPrintCall.h"

#define SDPC_DEFINE_SLIP_TEXT(n) QString n;
SDPC_SLIP_TEXTS(SDPC_DEFINE_SLIP_TEXT)
#undef SDPC_DEFINE_SLIP_TEXT
int gSlipCopies = 0;
bool gSlipReprint = false;

SdpcCall::SdpcCall(PrintJob job)
    : in(std::move(job)),
      account(in.account),
      sourceBranch(in.sourceBranch),
      printPrices(in.printPrices.trimmed().isEmpty() ? QStringLiteral("Y") : in.printPrices),
      prtTxTp(in.txTp),
      prtBranch(in.branch),
      prtDocNo(in.docNo),
      reportDocNo(in.docNo.trimmed()),
      reportAccount(in.account),
      tables(sdpc_MakeTableNames()) {}
