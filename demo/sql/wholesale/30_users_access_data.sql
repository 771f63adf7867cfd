-- Marlow's users: the demo manager works for both companies, in a group of
-- this company's own.

INSERT INTO SysUserGroup (CO, UserGroup, Description, AllowViewCost, AllowViewProfit, ProfitCalcCost, PswdExp, PswdExpDays)
VALUES (N'02', N'MGR', N'Managers', N'Y', N'Y', N'A', N'N', 0);
INSERT INTO SysUserGroup (CO, UserGroup, Description, AllowViewCost, AllowViewProfit, ProfitCalcCost, PswdExp, PswdExpDays)
VALUES (N'02', N'CASH', N'Counter staff', N'N', N'N', N'A', N'N', 0);

INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'DEMO', N'Dana Merrow', N'DEMO1', N'MGR', N'A', N'N', N'', N'02', N'HO', N'HO',
    N'CASH01', N'', N'dana.merrow@marlow.example.com', N'082 555 0101', N'2024/01/02', N'Y', N'', N'Y', N'Y', N'A');
INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, Supervisor, SuperCardNo, DefCO, DefBranch, DefWH,
    DefAccount, DefTillNo, EMail, CellNo, PswdDate, UseSession, DefaultPrinter, AllowViewCost, AllowViewProfit, ProfitCalcCost)
VALUES (N'COUNTER1', N'Ivy Lund', N'CNT1', N'CASH', N'A', N'N', N'', N'02', N'01', N'01',
    N'', N'01', N'ivy.lund@marlow.example.com', N'082 555 0201', N'2024/01/02', N'N', N'', N'N', N'N', N'A');

INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'DEMO', N'02', N'HO');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'DEMO', N'02', N'01');
INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (N'COUNTER1', N'02', N'01');

INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'02', N'', N'', N'', 29, N'Rand');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'02', N'', N'', N'', 32, N'ZAR');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'02', N'HO', N'', N'', 6, N'LIST');
INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (N'02', N'01', N'', N'', 6, N'LIST');

INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (1, N'General reports');
INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (2, N'Management reports');
INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES (N'MGR', 1);
INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES (N'MGR', 2);

INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage) VALUES (1, N'S', N'Standard Rate', 15, N'2018/04/01', N'', N'B');
INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage) VALUES (2, N'Z', N'Zero Rated', 0, N'', N'', N'B');

INSERT INTO SysCurrencyMst (CCYCode, CCYName, CCYSymbol, CCYNumCode) VALUES (N'ZAR', N'South African Rand', N'R', 710);
