#include "printing/SysDocPrintControl.h"

#include "printing/SysDocPrintTables.h"

#define SDPC_DEFINE_INPUT(n) QString n;
SDPC_INPUTS(SDPC_DEFINE_INPUT)
#undef SDPC_DEFINE_INPUT

SdpcWork sdpc_Work;

void sdpc_ClearInputs() {
#define SDPC_CLEAR_INPUT(n) n.clear();
    SDPC_INPUTS(SDPC_CLEAR_INPUT)
#undef SDPC_CLEAR_INPUT
}

void sdpc_ResetWork() {
    sdpc_Work = SdpcWork();
    sdpc_MakeTableNames();
}

