-- Company database: users and their groups, the companies and branches each
-- user may log in to, accounting periods, parameter overrides, access
-- grants and report access levels, VAT rates, currencies, the default bank,
-- employees (birthday messages), and the rows the program itself writes:
-- audit trail, server triggers, day-end requests, number series.

CREATE TABLE SysUserGroup (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    UserGroup nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    AllowViewCost nvarchar(1) NOT NULL DEFAULT 'Y',
    AllowViewProfit nvarchar(1) NOT NULL DEFAULT 'Y',
    ProfitCalcCost nvarchar(1) NOT NULL DEFAULT 'A',
    PswdExp nvarchar(1) NOT NULL DEFAULT 'N',
    PswdExpDays int NOT NULL DEFAULT 0,
    CONSTRAINT SysUserGroup_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysUserGroup_idx01 ON SysUserGroup (CO, UserGroup);

CREATE TABLE SysUser (
    RecID int IDENTITY(1,1) NOT NULL,
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    UserName nvarchar(50) NOT NULL DEFAULT '',
    UserPswd nvarchar(20) NOT NULL DEFAULT '',
    UserGroup nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    Supervisor nvarchar(1) NOT NULL DEFAULT 'N',
    SuperCardNo nvarchar(20) NOT NULL DEFAULT '',
    DefCO nvarchar(10) NOT NULL DEFAULT '',
    DefBranch nvarchar(10) NOT NULL DEFAULT '',
    DefWH nvarchar(10) NOT NULL DEFAULT '',
    DefAccount nvarchar(20) NOT NULL DEFAULT '',
    DefTillNo nvarchar(5) NOT NULL DEFAULT '',
    EMail nvarchar(100) NOT NULL DEFAULT '',
    CellNo nvarchar(20) NOT NULL DEFAULT '',
    PswdDate nvarchar(10) NOT NULL DEFAULT '',
    UseSession nvarchar(1) NOT NULL DEFAULT 'N',
    DefaultPrinter nvarchar(100) NOT NULL DEFAULT '',
    AllowViewCost nvarchar(1) NOT NULL DEFAULT 'Y',
    AllowViewProfit nvarchar(1) NOT NULL DEFAULT 'Y',
    ProfitCalcCost nvarchar(1) NOT NULL DEFAULT 'A',
    CONSTRAINT SysUser_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysUser_idx01 ON SysUser (UserCode);

CREATE TABLE SysUserComp (
    RecID int IDENTITY(1,1) NOT NULL,
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT SysUserComp_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysUserComp_idx01 ON SysUserComp (UserCode, CO, Branch);

CREATE TABLE SysAP (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    GLYear int NOT NULL DEFAULT 0,
    APActive nvarchar(1) NOT NULL DEFAULT 'N',
    APOpen nvarchar(1) NOT NULL DEFAULT 'N',
    CONSTRAINT SysAP_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysAP_idx01 ON SysAP (CO, AP);

CREATE TABLE SYSParameter (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    ParamNo int NOT NULL DEFAULT 0,
    ParamValue nvarchar(100) NOT NULL DEFAULT '',
    CONSTRAINT SYSParameter_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSParameter_idx01 ON SYSParameter (CO, Branch, ModCode, UserCode, ParamNo);

CREATE TABLE SYSGrpParam (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    UserGroup nvarchar(10) NOT NULL DEFAULT '',
    ParamNo int NOT NULL DEFAULT 0,
    ParamValue nvarchar(100) NOT NULL DEFAULT '',
    CONSTRAINT SYSGrpParam_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSGrpParam_idx01 ON SYSGrpParam (CO, UserGroup, ParamNo);

CREATE TABLE SYSGrpAccess (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    UserGroup nvarchar(10) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    AccessNo int NOT NULL DEFAULT 0,
    Options nvarchar(1) NOT NULL DEFAULT 'N',
    CONSTRAINT SYSGrpAccess_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSGrpAccess_idx01 ON SYSGrpAccess (CO, UserGroup, ModCode, AccessNo);

CREATE TABLE SYSUserAccess (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    AccessNo int NOT NULL DEFAULT 0,
    Options nvarchar(1) NOT NULL DEFAULT 'N',
    CONSTRAINT SYSUserAccess_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSUserAccess_idx01 ON SYSUserAccess (CO, Branch, UserCode, ModCode, AccessNo);

CREATE TABLE SysRepAccessLevel (
    RecID int IDENTITY(1,1) NOT NULL,
    AccessLevel int NOT NULL DEFAULT 0,
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT SysRepAccessLevel_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysRepAccessLevel_idx01 ON SysRepAccessLevel (AccessLevel);

CREATE TABLE SYSGrpRepAccess (
    RecID int IDENTITY(1,1) NOT NULL,
    UserGroup nvarchar(10) NOT NULL DEFAULT '',
    AccessLevel int NOT NULL DEFAULT 0,
    CONSTRAINT SYSGrpRepAccess_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SYSUserRepAccess (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    AccessLevel int NOT NULL DEFAULT 0,
    AllowAccess int NOT NULL DEFAULT 0,
    CONSTRAINT SYSUserRepAccess_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysTax (
    RecID int IDENTITY(1,1) NOT NULL,
    SeqNo int NOT NULL DEFAULT 0,
    TaxCode nvarchar(5) NOT NULL DEFAULT '',
    TaxDesc nvarchar(50) NOT NULL DEFAULT '',
    TaxRate float NOT NULL DEFAULT 0,
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    Usage nvarchar(1) NOT NULL DEFAULT 'B',
    CONSTRAINT SysTax_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysCurrencyMst (
    RecID int IDENTITY(1,1) NOT NULL,
    CCYCode nvarchar(5) NOT NULL DEFAULT '',
    CCYName nvarchar(50) NOT NULL DEFAULT '',
    CCYSymbol nvarchar(5) NOT NULL DEFAULT '',
    CCYNumCode int NOT NULL DEFAULT 0,
    CONSTRAINT SysCurrencyMst_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysCurrencyMst_idx01 ON SysCurrencyMst (CCYCode);

CREATE TABLE SysCurrencyRates (
    RecID int IDENTITY(1,1) NOT NULL,
    CCYCode nvarchar(5) NOT NULL DEFAULT '',
    CCYRateDate nvarchar(10) NOT NULL DEFAULT '',
    CCYRate float NOT NULL DEFAULT 0,
    CONSTRAINT SysCurrencyRates_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE GLGBankMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    BankCode nvarchar(10) NOT NULL DEFAULT '',
    BankName nvarchar(50) NOT NULL DEFAULT '',
    BranchName nvarchar(50) NOT NULL DEFAULT '',
    BranchCode nvarchar(20) NOT NULL DEFAULT '',
    BankAccNo nvarchar(20) NOT NULL DEFAULT '',
    GLAccount nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT GLGBankMaster_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE EMPMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    EmplNo nvarchar(10) NOT NULL DEFAULT '',
    EmplName nvarchar(50) NOT NULL DEFAULT '',
    BirthDate nvarchar(10) NOT NULL DEFAULT '',
    IDNo nvarchar(20) NOT NULL DEFAULT '',
    Telephone nvarchar(20) NOT NULL DEFAULT '',
    CellPhone nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT EMPMaster_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX EMPMaster_idx01 ON EMPMaster (CO, Branch, EmplNo);

CREATE TABLE EMPTxans (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    EmplNo nvarchar(10) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    Details nvarchar(100) NOT NULL DEFAULT '',
    Reference nvarchar(50) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    CONSTRAINT EMPTxans_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SYSAudit (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    FormCode nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    FieldName nvarchar(30) NOT NULL DEFAULT '',
    FieldDesc nvarchar(50) NOT NULL DEFAULT '',
    OldText nvarchar(50) NOT NULL DEFAULT '',
    NewText nvarchar(50) NOT NULL DEFAULT '',
    OldValue float NOT NULL DEFAULT 0,
    NewValue float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT SYSAudit_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSAudit_idx01 ON SYSAudit (CO, Branch, ModCode, FormCode);

CREATE TABLE SvrTrig (
    RecID int IDENTITY(1,1) NOT NULL,
    Status nvarchar(1) NOT NULL DEFAULT '0',
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    StockCode nvarchar(50) NOT NULL DEFAULT '',
    LinkCode nvarchar(50) NOT NULL DEFAULT '',
    Description1 nvarchar(200) NOT NULL DEFAULT '',
    PriceCode nvarchar(5) NOT NULL DEFAULT '',
    Account nvarchar(50) NOT NULL DEFAULT '',
    SubAccount nvarchar(50) NOT NULL DEFAULT '',
    DocNo nvarchar(50) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    Text1 nvarchar(250) NOT NULL DEFAULT '',
    Text2 nvarchar(250) NOT NULL DEFAULT '',
    Text3 nvarchar(250) NOT NULL DEFAULT '',
    CreateDate nvarchar(10) NOT NULL DEFAULT '',
    CreateTime nvarchar(8) NOT NULL DEFAULT '',
    CreateUser nvarchar(10) NOT NULL DEFAULT '',
    CreateMacID nvarchar(20) NOT NULL DEFAULT '',
    ProcessDate nvarchar(10) NOT NULL DEFAULT '',
    ProcessTime nvarchar(8) NOT NULL DEFAULT '',
    ProcessUser nvarchar(10) NOT NULL DEFAULT '',
    ProcessMacID nvarchar(20) NOT NULL DEFAULT '',
    ReturnMsg nvarchar(max) NULL,
    SAPRetnCode nvarchar(10) NOT NULL DEFAULT '',
    SAPRetnMsg nvarchar(200) NOT NULL DEFAULT '',
    SAPKey nvarchar(20) NOT NULL DEFAULT '',
    RetryCnt int NOT NULL DEFAULT 0,
    APIRequest nvarchar(max) NULL,
    APIResponse nvarchar(max) NULL,
    CONSTRAINT SvrTrig_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SvrTrig_idx01 ON SvrTrig (Status, RecID);

CREATE TABLE SYSEODLog (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    RunDate nvarchar(10) NOT NULL DEFAULT '',
    MonthEnd nvarchar(1) NOT NULL DEFAULT 'N',
    StartDate nvarchar(10) NOT NULL DEFAULT '',
    StartTime nvarchar(8) NOT NULL DEFAULT '',
    EndDate nvarchar(10) NOT NULL DEFAULT '',
    EndTime nvarchar(8) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'X',
    LogData nvarchar(max) NULL,
    CONSTRAINT SYSEODLog_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSEODLog_idx01 ON SYSEODLog (CO, Branch, RunDate);

CREATE TABLE SYSLockAppTimers (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    PgmName nvarchar(50) NOT NULL DEFAULT '',
    LockTime int NOT NULL DEFAULT 0,
    CONSTRAINT SYSLockAppTimers_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SYSGrpLockAppTimers (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    UserGroup nvarchar(10) NOT NULL DEFAULT '',
    PgmName nvarchar(50) NOT NULL DEFAULT '',
    LockTime int NOT NULL DEFAULT 0,
    CONSTRAINT SYSGrpLockAppTimers_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysNumberSeries (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL,
    Branch nvarchar(10) NOT NULL,
    ModCode nvarchar(3) NOT NULL,
    TxTp nvarchar(6) NOT NULL,
    LastNumber int NOT NULL DEFAULT 0,
    CONSTRAINT SysNumberSeries_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysNumberSeries_idx01 ON SysNumberSeries (CO, Branch, ModCode, TxTp);
