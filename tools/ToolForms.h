#pragma once
// Registers every tool window of tools/ with the form registry under its
// class (the build collects the BRT_TOOL_FORM line of each tool's file).
// Call at start-up and in tests; calling again does no harm.
void brt_RegisterToolForms();
