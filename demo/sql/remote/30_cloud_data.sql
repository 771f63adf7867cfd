-- The cloud server's own copy of the control tables: the latest version of
-- each program as published to every site.

INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-reports', N'Reports Module', N'$(ProgramVersion)', N'$(Today)', N'BRANTEL-BUILD');
INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-stock', N'Stock Control Module', N'14.50.41', N'$(Today)', N'BRANTEL-BUILD');
INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-pos', N'Point of Sale', N'14.50.41', N'$(Today)', N'BRANTEL-BUILD');
