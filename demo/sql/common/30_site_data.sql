-- This site's company databases, secondary database, cloud server and the
-- program versions recorded for its workstations. The variables are filled
-- in by the demo builder (sqlcmd -v gives them on a site's SQL Server).

INSERT INTO vcSettings (Suite, DisplaySeq, DisplayName, DBType, DefCO, DefBranch, DefHQBranch,
    DBConnector, DBHost, DBDBase, DBUser, DBPswd, DBOnAzure, VReportPath, SvrCatCode,
    RunInterval, TillNo, TillMode)
VALUES (N'BRANTEL', 1, N'Kestrel Hardware & Building Supplies', N'LIVE', N'01', N'01', N'HO',
    N'$(DBConnector)', N'$(DemoDir)', N'$(RetailDB)', N'', N'', N'N', N'$(ReportPath)', N'',
    0, N'', N'');
INSERT INTO vcSettings (Suite, DisplaySeq, DisplayName, DBType, DefCO, DefBranch, DefHQBranch,
    DBConnector, DBHost, DBDBase, DBUser, DBPswd, DBOnAzure, VReportPath, SvrCatCode,
    RunInterval, TillNo, TillMode)
VALUES (N'BRANTEL', 2, N'Marlow Trade Distributors', N'LIVE', N'02', N'HO', N'HO',
    N'$(DBConnector)', N'$(DemoDir)', N'$(WholesaleDB)', N'', N'', N'N', N'$(ReportPath)', N'',
    0, N'', N'');

-- The retailer's secondary database (virtual-card PINs).
INSERT INTO vcSubDatabases (MainRecID, ModCode, DisplayName, DBConnector, DBHost, DBDBase, DBUser, DBPswd, DBOnAzure)
SELECT RecID, N'VPN', N'Kestrel Virtual Products', N'$(DBConnector)', N'$(DemoDir)', N'$(SecondaryDB)', N'', N'', N'N'
FROM vcSettings WHERE DBDBase = N'$(RetailDB)';

-- The cloud server that holds the release notes and report templates. The
-- embedded engine needs no password; a site keeps its own here.
INSERT INTO vcControl (Suite, Code, Description, Details, DBConnector, DBUser, DBPswd)
VALUES (N'BRANTEL', N'CLOUDSVR', N'Brantel Cloud Server', N'$(DemoDir)', N'$(DBConnector)', N'', N'');

INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-reports', N'Reports Module', N'$(ProgramVersion)', N'$(Today)', N'KESTREL-HO-01');
INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-stock', N'Stock Control Module', N'14.50.38', N'$(Today)', N'KESTREL-HO-01');
INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-pos', N'Point of Sale', N'14.50.40', N'$(Today)', N'KESTREL-01-TILL1');
INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-debtors', N'Debtors Module', N'14.50.36', N'$(Today)', N'KESTREL-HO-02');
INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brantel-creditors', N'Creditors Module', N'14.50.36', N'$(Today)', N'KESTREL-HO-02');
INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName)
VALUES (N'BRANTEL', N'brtEOD', N'Day-End Processing', N'14.49.12', N'$(Today)', N'KESTREL-HO-01');
