-- Company database: users and their groups, the companies and branches each
-- user may log in to, accounting periods, parameter overrides, access
-- grants and report access levels, VAT rates, currencies, the default bank,
-- employees (birthday messages), and the rows the program itself writes:
-- audit trail, server triggers, day-end requests, number series.

CREATE TABLE SysUserGroup (
    SUITE COLUMNS NOT NULL DEFAULT (AllowViewCost 'Y', AllowViewProfit 'Y'),
    Description nvarchar(50) NOT NULL DEFAULT '',
    ProfitCalcCost nvarchar(1) NOT NULL DEFAULT 'A',
    PswdExp nvarchar(1) NOT NULL DEFAULT 'N',
    PswdExpDays int NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX SysUserGroup_idx01 ON SysUserGroup (CO, UserGroup);

CREATE TABLE SysUser (
    SUITE COLUMNS NOT NULL DEFAULT (Status 'A', Supervisor 'N', UseSession 'N', AllowViewCost 'Y', AllowViewProfit 'Y', ProfitCalcCost 'A')
);
CREATE UNIQUE INDEX SysUser_idx01 ON SysUser (UserCode);

CREATE TABLE SysUserComp (
    SUITE COLUMNS NOT NULL
);
CREATE UNIQUE INDEX SysUserComp_idx01 ON SysUserComp (UserCode, CO, Branch);

CREATE TABLE SysAP (
    SUITE COLUMNS NOT NULL DEFAULT (APActive 'N', APOpen 'N')
);
CREATE UNIQUE INDEX SysAP_idx01 ON SysAP (CO, AP);

CREATE TABLE SYSParameter (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX SYSParameter_idx01 ON SYSParameter (CO, Branch, ModCode, UserCode, ParamNo);

CREATE TABLE SYSGrpParam (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX SYSGrpParam_idx01 ON SYSGrpParam (CO, UserGroup, ParamNo);

CREATE TABLE SYSGrpAccess (
    SUITE COLUMNS NOT NULL DEFAULT (Options 'N')
);
CREATE INDEX SYSGrpAccess_idx01 ON SYSGrpAccess (CO, UserGroup, ModCode, AccessNo);

CREATE TABLE SYSUserAccess (
    SUITE COLUMNS NOT NULL DEFAULT (Options 'N')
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
    SUITE COLUMNS NOT NULL,
    Usage nvarchar(1) NOT NULL DEFAULT 'B'
);

CREATE TABLE SysCurrencyMst (
    SUITE COLUMNS NOT NULL
);
CREATE UNIQUE INDEX SysCurrencyMst_idx01 ON SysCurrencyMst (CCYCode);

CREATE TABLE SysCurrencyRates (
    SUITE COLUMNS NOT NULL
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
    SUITE COLUMNS NOT NULL
);
CREATE INDEX SYSAudit_idx01 ON SYSAudit (CO, Branch, ModCode, FormCode);

CREATE TABLE SvrTrig (
    SUITE COLUMNS NOT NULL DEFAULT (Status '0')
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
