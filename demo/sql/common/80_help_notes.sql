-- The technical reference notes of the forms (80_help_notes_schema.sql).
INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'MAIN000', N'Reports Module : Main Window',
    N'The menu opens the reports a user has the right to; the toolbar serves the active report. Alt-F11 changes the company database, Alt-F12 the company or branch of a head office or trading branch, Alt-F10 another module of the suite.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'MAIN000', N'A', N'SYS', 50, N'', N'Query Builder Report Writing Tool');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'MAIN000', N'A', N'REP', 1, N'', N'Access to the Reports module');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'MAIN000', N'P', N'SYS', 161, N'', N'Show the background picture of the main window ("N" hides it)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'MAIN000', N'S', N'REP', 0, N'Alt-F10', N'Swop between Brantel Modules');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'MAIN000', N'S', N'REP', 0, N'Alt-F11', N'Swop Databases');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'MAIN000', N'S', N'REP', 0, N'Alt-F12', N'Switch between Company and/or Branch');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'MAIN000', N'S', N'REP', 0, N'F1', N'These notes for the active form');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'RST013', N'Stock Onhand Report',
    N'On-hand quantities and values per item and warehouse for a period. Cost columns print only for users who may view cost.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RST013', N'A', N'REP', 11, N'', N'Stock Onhand Report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RST013', N'A', N'REP', 6, N'', N'Item Transactions (drill-down)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RST013', N'P', N'BR', 1, N'', N'Default warehouse of the branch');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RST013', N'P', N'CO', 45, N'', N'Price rounding method');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RST013', N'S', N'REP', 0, N'F10', N'Print the report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RST013', N'S', N'REP', 0, N'Esc', N'Close the form');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'CMN100', N'Release Notes',
    N'The fixes and enhancements of every release of the suite, with their pictures and the release documents.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CMN100', N'S', N'SYS', 0, N'Enter', N'View the note');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CMN100', N'S', N'SYS', 0, N'F7', N'View the release document');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CMN100', N'S', N'SYS', 0, N'F11', N'Refresh the notes from the cloud');

-- The keep-alive settings the machine-information window shows.
INSERT INTO vcSysParmControl (Suite, ModCode, ParmNo, ParmName, DefaultValue, ParmType)
VALUES (N'BRANTEL', N'SYS', 184, N'Keep the connection alive', N'N', N'M');
INSERT INTO vcSysParmControl (Suite, ModCode, ParmNo, ParmName, DefaultValue, ParmType)
VALUES (N'BRANTEL', N'SYS', 185, N'Keep-alive interval (minutes)', N'0', N'M');
