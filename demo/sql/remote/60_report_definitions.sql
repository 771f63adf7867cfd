-- Every definition the cloud server publishes; a site downloads those its
-- common database lacks (here SYS002) the first time they are run.

INSERT INTO vcSysReports (Suite, ModCode, RepName, Description, Template, ReportTemplate, SQL01, OrderBy01,
    SysVersion, DTODate, DTOTime, DTOUser)
VALUES (N'BRANTEL', N'SYS', N'SYS001', N'Branch List', N'SYS001.json',
    CAST('{"format":"brantel-report","version":1,"name":"SYS001","title":"Branch List","page":{"paper":"A4","orientation":"portrait","margins":[12,10,10,10]},"table":{"title":"Branch List","letterhead":true,"criteria":true,"fontSize":8,"rowHeight":4.5,"pageFooter":true,"columns":[{"field":"Branch","title":"Branch","width":16},{"field":"BRName","title":"Branch Name","width":48},{"field":"ShortName","title":"Short Name","width":30,"total":"count"},{"field":"BRTel","title":"Telephone","width":28},{"field":"BREmail","title":"E-Mail","width":66}],"groups":[{"by":"TradingBranch","header":"if(TradingBranch = ''Y'', ''Trading Branches'', ''Other Branches'')","footer":"''Branches''"}],"totals":true}}' AS varbinary(max)),
    N'SELECT T0.Branch, T0.BRName, T0.ShortName, T0.BRTel, T0.BREmail, T0.TradingBranch FROM SysBranch T0 WITH (NOLOCK)', N'T0.TradingBranch DESC, T0.Branch', N'$(ProgramVersion)', N'$(Today)', N'08:00:00', N'SYSTEM');

INSERT INTO vcSysReports (Suite, ModCode, RepName, Description, Template, ReportTemplate, SQL01, OrderBy01,
    SysVersion, DTODate, DTOTime, DTOUser)
VALUES (N'BRANTEL', N'SYS', N'SYS002', N'Company Details', N'SYS002.json',
    CAST('{"format":"brantel-report","version":1,"name":"SYS002","title":"Company Details","page":{"paper":"A4","orientation":"landscape","margins":[10,10,10,10]},"table":{"title":"Company Details","letterhead":true,"fontSize":9,"columns":[{"field":"CO","title":"Company","width":20},{"field":"COName","title":"Name","width":80},{"field":"COPhone","title":"Telephone","width":35},{"field":"COEmail","title":"E-Mail","width":70},{"field":"COVATNo","title":"VAT No.","width":40}]}}' AS varbinary(max)),
    N'SELECT CO, COName, COPhone, COEmail, COVATNo FROM SysCompany WITH (NOLOCK)', N'CO', N'$(ProgramVersion)', N'$(Today)', N'08:00:00', N'SYSTEM');
