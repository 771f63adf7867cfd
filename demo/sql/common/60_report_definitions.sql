-- The installation's report definitions. Templates are our own template
-- text, stored as the definition's blob (the callers add WHERE texts such as
-- " WHERE T0.CO = '01'").

INSERT INTO vcSysReports (Suite, ModCode, RepName, Description, Template, ReportTemplate, SQL01, OrderBy01,
    SysVersion, DTODate, DTOTime, DTOUser)
VALUES (N'BRANTEL', N'SYS', N'SYS001', N'Branch List', N'SYS001.json',
    CAST('{"format":"brantel-report","version":1,"name":"SYS001","title":"Branch List","page":{"paper":"A4","orientation":"portrait","margins":[12,10,10,10]},"table":{"title":"Branch List","letterhead":true,"criteria":true,"fontSize":8,"rowHeight":4.5,"pageFooter":true,"columns":[{"field":"Branch","title":"Branch","width":16},{"field":"BRName","title":"Branch Name","width":48},{"field":"ShortName","title":"Short Name","width":30,"total":"count"},{"field":"BRTel","title":"Telephone","width":28},{"field":"BREmail","title":"E-Mail","width":66}],"groups":[{"by":"TradingBranch","header":"if(TradingBranch = ''Y'', ''Trading Branches'', ''Other Branches'')","footer":"''Branches''"}],"totals":true}}' AS varbinary(max)),
    N'SELECT T0.Branch, T0.BRName, T0.ShortName, T0.BRTel, T0.BREmail, T0.TradingBranch FROM SysBranch T0 WITH (NOLOCK)', N'T0.TradingBranch DESC, T0.Branch', N'$(ProgramVersion)', N'$(Today)', N'08:00:00', N'SYSTEM');
