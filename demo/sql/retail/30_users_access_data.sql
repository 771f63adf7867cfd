-- Kestrel's users, their groups and rights, parameter overrides, VAT rates,
-- currencies and the default bank. Passwords are the suite's plain-text
-- demo passwords; the cashiers' group may not see cost or profit.

INSERT INTO SysUserGroup (CO, UserGroup, Description, AllowViewCost, AllowViewProfit, ProfitCalcCost, PswdExp, PswdExpDays)
VALUES (N'01', N'MGR', N'Branch and head-office managers', N'Y', N'Y', N'A', N'N', 0);
INSERT INTO SysUserGroup (CO, UserGroup, Description, AllowViewCost, AllowViewProfit, ProfitCalcCost, PswdExp, PswdExpDays)
VALUES (N'01', N'SUPER', N'Floor supervisors', N'Y', N'Y', N'A', N'Y', 90);
INSERT INTO SysUserGroup (CO, UserGroup, Description, AllowViewCost, AllowViewProfit, ProfitCalcCost, PswdExp, PswdExpDays)
VALUES (N'01', N'BUYER', N'Buyers', N'Y', N'N', N'L', N'N', 0);
INSERT INTO SysUserGroup (CO, UserGroup, Description, AllowViewCost, AllowViewProfit, ProfitCalcCost, PswdExp, PswdExpDays)
VALUES (N'01', N'CASH', N'Cashiers and sales staff', N'N', N'N', N'A', N'Y', 60);

INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'DEMO', N'Dana Merrow', N'DEMO1', N'MGR', N'A', N'N', N'', N'01', N'01', N'01',
    N'CASH01', N'', N'dana.merrow@kestrel.example.com', N'082 555 0101', N'2024/01/02', N'Y', N'', N'Y', N'Y', N'A');
INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'SUPER1', N'Ruth Ashby', N'SUP1', N'SUPER', N'A', N'Y', N'SC1001', N'01', N'01', N'01',
    N'CASH01', N'01', N'ruth.ashby@kestrel.example.com', N'082 555 0102', N'2024/02/01', N'N', N'Slip Printer 1', N'Y', N'Y', N'A');
INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'SUPER2', N'Owen Pike', N'SUP2', N'SUPER', N'A', N'Y', N'SC1002', N'01', N'01', N'01',
    N'CASH02', N'02', N'owen.pike@kestrel.example.com', N'082 555 0103', N'2024/02/01', N'N', N'', N'Y', N'Y', N'A');
INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'BUYER1', N'Nadia Brooks', N'BUY1', N'BUYER', N'A', N'N', N'', N'01', N'HO', N'HO',
    N'', N'', N'nadia.brooks@kestrel.example.com', N'082 555 0104', N'2024/01/15', N'N', N'', N'Y', N'N', N'L');
INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'CASH1', N'Leo Carter', N'CASH1', N'CASH', N'A', N'N', N'', N'01', N'01', N'01',
    N'CASH01', N'03', N'leo.carter@kestrel.example.com', N'082 555 0105', N'2024/03/01', N'N', N'', N'N', N'N', N'A');
INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'VHOLT', N'Vera Holt', N'VERA1', N'CASH', N'I', N'N', N'', N'01', N'02', N'02',
    N'CASH02', N'05', N'vera.holt@kestrel.example.com', N'082 555 0106', N'2023/06/01', N'N', N'', N'N', N'N', N'A');
INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'SYSTEM', N'Suite service account', N'SYS999', N'MGR', N'A', N'N', N'', N'01', N'HO', N'HO',
    N'', N'', N'', N'', N'2020/01/01', N'N', N'', N'Y', N'Y', N'A');

INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'DEMO', N'01', N'HO');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'DEMO', N'01', N'01');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'DEMO', N'01', N'02');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'DEMO', N'01', N'03');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'SUPER1', N'01', N'01');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'SUPER1', N'01', N'02');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'SUPER2', N'01', N'01');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'BUYER1', N'01', N'HO');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'CASH1', N'01', N'01');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'VHOLT', N'01', N'02');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'SYSTEM', N'01', N'HO');

-- Parameter overrides: company level, branch level, company-wide modules
-- (CRD, GSM, GLG), modules of one branch, and the groups' user parameters.
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 29, N'Rand');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 30, N'Y');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 32, N'ZAR');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 40, N'Y');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 45, N'6');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 69, N'FMB01');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 80, N' USD ');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 81, N'EUR');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'', N'', 82, N'GBP');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'01', N'', N'', 1, N'01');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'01', N'', N'', 6, N'P1');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'02', N'', N'', 1, N'02');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'02', N'', N'', 6, N'P2');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'03', N'', N'', 6, N'RETL');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'HO', N'', N'', 6, N'RETL');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'03', N'', N'', 149, N'Y');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'GLG', N'', 5, N'Y');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'', N'CRD', N'', 12, N'60');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'01', N'STK', N'', 12, N'Y');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'02', N'STK', N'', 13, N'Y');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'01', N'01', N'POS', N'', 301, N'KEEP');
INSERT INTO SYSGrpParam (CO, UserGroup, ParamNo, ParamValue) VALUES (N'01', N'MGR', 3, N'Y');
INSERT INTO SYSGrpParam (CO, UserGroup, ParamNo, ParamValue) VALUES (N'01', N'CASH', 3, N'N');
INSERT INTO SYSGrpParam (CO, UserGroup, ParamNo, ParamValue) VALUES (N'01', N'CASH', 4, N'15');

-- Report access levels.
INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (1, N'General reports');
INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (2, N'Management reports');
INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (3, N'Financial reports');
INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (4, N'Cost and profit reports');
INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES (N'MGR', 1);
INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES (N'MGR', 2);
INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES (N'MGR', 3);
INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES (N'MGR', 4);
INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES (N'CASH', 1);
INSERT INTO SYSUserRepAccess (CO, Branch, UserCode, AccessLevel, AllowAccess) VALUES (N'01', N'01', N'DEMO', 3, 0);
INSERT INTO SYSUserRepAccess (CO, Branch, UserCode, AccessLevel, AllowAccess) VALUES (N'01', N'01', N'DEMO', 9, 1);

-- VAT: the standard rate changed; zero-rated and exempt supplies.
INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage) VALUES (1, N'S', N'Standard Rate', 15, N'2018/04/01', N'', N'B');
INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage) VALUES (2, N'S', N'Standard Rate (before April 2018)', 14, N'2000/01/01', N'2018/03/31', N'B');
INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage) VALUES (3, N'Z', N'Zero Rated', 0, N'', N'', N'B');
INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage) VALUES (4, N'E', N'Exempt', 0, N'', N'', N'O');

INSERT INTO SysCurrencyMst (CCYCode, CCYName, CCYSymbol, CCYNumCode) VALUES (N'ZAR', N'South African Rand', N'R', 710);
INSERT INTO SysCurrencyMst (CCYCode, CCYName, CCYSymbol, CCYNumCode) VALUES (N'USD', N'US Dollar', N'$', 840);
INSERT INTO SysCurrencyMst (CCYCode, CCYName, CCYSymbol, CCYNumCode) VALUES (N'EUR', N'Euro', N'EUR', 978);
INSERT INTO SysCurrencyMst (CCYCode, CCYName, CCYSymbol, CCYNumCode) VALUES (N'GBP', N'Pound Sterling', N'GBP', 826);
INSERT INTO SysCurrencyRates (CCYCode, CCYRateDate, CCYRate) VALUES (N'USD', N'2024/01/02', 18.62);
INSERT INTO SysCurrencyRates (CCYCode, CCYRateDate, CCYRate) VALUES (N'USD', N'2024/03/01', 18.95);
INSERT INTO SysCurrencyRates (CCYCode, CCYRateDate, CCYRate) VALUES (N'EUR', N'2024/03/01', 20.51);

INSERT INTO GLGBankMaster (CO, BankCode, BankName, BranchName, BranchCode, BankAccNo, GLAccount)
VALUES (N'01', N'FMB01', N'First Meridian Bank', N'Millbrook Business Centre', N'250699', N'62009876543', N'8400/000');
INSERT INTO GLGBankMaster (CO, BankCode, BankName, BranchName, BranchCode, BankAccNo, GLAccount)
VALUES (N'01', N'HRB01', N'Harbour Savings Bank', N'Riverside', N'310455', N'40771234001', N'8410/000');

-- Idle lock of the reports program: half an hour, ten minutes for cashiers.
INSERT INTO SYSLockAppTimers (CO, Branch, PgmName, LockTime) VALUES (N'01', N'01', N'brantel-reports', 30);
INSERT INTO SYSGrpLockAppTimers (CO, Branch, UserGroup, PgmName, LockTime) VALUES (N'01', N'01', N'CASH', N'brantel-reports', 10);
INSERT INTO SYSGrpLockAppTimers (CO, Branch, UserGroup, PgmName, LockTime) VALUES (N'01', N'01', N'MGR', N'brantel-reports', 999);
