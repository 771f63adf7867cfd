#pragma once
// Registers every report form of reports/ with the form registry (the build
// collects the BRT_REPORT_FORM line of each form file). Call at start-up and
// in tests; calling again does no harm.
void brt_RegisterReportForms();
