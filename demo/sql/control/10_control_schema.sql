-- Common control database: the suite's company databases, modules, program
-- versions, messages and control rows. The same script builds the remote
-- template database ("BrantelControl").

-- One row per company database a workstation may log in to.
CREATE TABLE vcSettings (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    DisplaySeq int NOT NULL DEFAULT 0,
    DisplayName nvarchar(50) NOT NULL DEFAULT '',
    DBType nvarchar(10) NOT NULL DEFAULT '',
    DefCO nvarchar(10) NOT NULL DEFAULT '',
    DefBranch nvarchar(10) NOT NULL DEFAULT '',
    DefHQBranch nvarchar(10) NOT NULL DEFAULT '',
    DBConnector nvarchar(100) NOT NULL DEFAULT '',
    DBHost nvarchar(255) NOT NULL DEFAULT '',
    DBDBase nvarchar(100) NOT NULL DEFAULT '',
    DBUser nvarchar(50) NOT NULL DEFAULT '',
    DBPswd nvarchar(50) NOT NULL DEFAULT '',
    DBOnAzure nvarchar(1) NOT NULL DEFAULT 'N',
    VReportPath nvarchar(255) NOT NULL DEFAULT '',
    SvrCatCode nvarchar(10) NOT NULL DEFAULT '',
    RunInterval int NOT NULL DEFAULT 0,
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    TillMode nvarchar(1) NOT NULL DEFAULT '',
    Img01 varbinary(max) NULL,
    Img02 varbinary(max) NULL,
    CONSTRAINT vcSettings_idx00 PRIMARY KEY (RecID)
);

-- Secondary databases of a company database (MainRecID = vcSettings.RecID).
CREATE TABLE vcSubDatabases (
    RecID int IDENTITY(1,1) NOT NULL,
    MainRecID int NOT NULL DEFAULT 0,
    ModCode nvarchar(10) NOT NULL DEFAULT '',
    DisplayName nvarchar(50) NOT NULL DEFAULT '',
    DBConnector nvarchar(100) NOT NULL DEFAULT '',
    DBHost nvarchar(255) NOT NULL DEFAULT '',
    DBDBase nvarchar(100) NOT NULL DEFAULT '',
    DBUser nvarchar(50) NOT NULL DEFAULT '',
    DBPswd nvarchar(50) NOT NULL DEFAULT '',
    DBOnAzure nvarchar(1) NOT NULL DEFAULT 'N',
    CONSTRAINT vcSubDatabases_idx00 PRIMARY KEY (RecID)
);

-- Control rows of the suite by code ("CLOUDSVR": the cloud server).
CREATE TABLE vcControl (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    Code nvarchar(20) NOT NULL DEFAULT '',
    Description nvarchar(100) NOT NULL DEFAULT '',
    Details nvarchar(255) NOT NULL DEFAULT '',
    DBConnector nvarchar(100) NOT NULL DEFAULT '',
    DBUser nvarchar(50) NOT NULL DEFAULT '',
    DBPswd nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT vcControl_idx00 PRIMARY KEY (RecID)
);

-- The suite's modules and the programs that serve them.
CREATE TABLE vcModules (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    ModCode nvarchar(10) NOT NULL DEFAULT '',
    ModName nvarchar(50) NOT NULL DEFAULT '',
    EXEName nvarchar(50) NOT NULL DEFAULT '',
    DisplaySeq int NOT NULL DEFAULT 0,
    Display nvarchar(1) NOT NULL DEFAULT 'Y',
    Swop nvarchar(1) NOT NULL DEFAULT 'N',
    MonthEnd nvarchar(1) NOT NULL DEFAULT 'N',
    ProcessGL nvarchar(1) NOT NULL DEFAULT 'N',
    CONSTRAINT vcModules_idx00 PRIMARY KEY (RecID)
);

-- Main-window titles of the suite's programs.
CREATE TABLE vcMainMenu (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    MenuCode nvarchar(10) NOT NULL DEFAULT '',
    PgmName nvarchar(50) NOT NULL DEFAULT '',
    DisplayName nvarchar(100) NOT NULL DEFAULT '',
    CONSTRAINT vcMainMenu_idx00 PRIMARY KEY (RecID)
);

-- The suite's transaction types: description, debit or credit side, what
-- the type allows.
CREATE TABLE vcSysTxTp (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    TxTpDesc nvarchar(50) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT '',
    ApplyTax nvarchar(1) NOT NULL DEFAULT 'N',
    AllowDiscount nvarchar(1) NOT NULL DEFAULT 'N',
    AllowGL nvarchar(1) NOT NULL DEFAULT 'N',
    TxTpType nvarchar(1) NOT NULL DEFAULT '',
    ModCode nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT vcSysTxTp_idx00 PRIMARY KEY (RecID)
);

-- The version each program of the suite is at, as last recorded.
CREATE TABLE vcVersions (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    PgmName nvarchar(50) NOT NULL DEFAULT '',
    Description nvarchar(100) NOT NULL DEFAULT '',
    Version nvarchar(20) NOT NULL DEFAULT '',
    LastUpd nvarchar(10) NOT NULL DEFAULT '',
    LastPCName nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT vcVersions_idx00 PRIMARY KEY (RecID)
);

-- Messages of "&" error numbers (ErrorNo without leading zeros).
CREATE TABLE vcErrorMessages (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    ErrorNo nvarchar(10) NOT NULL DEFAULT '',
    Message nvarchar(250) NOT NULL DEFAULT '',
    Comment nvarchar(500) NOT NULL DEFAULT '',
    CONSTRAINT vcErrorMessages_idx00 PRIMARY KEY (RecID)
);

CREATE INDEX vcSettings_idx01 ON vcSettings (Suite, DisplaySeq);
CREATE INDEX vcVersions_idx01 ON vcVersions (Suite, PgmName);
CREATE INDEX vcErrorMessages_idx01 ON vcErrorMessages (Suite, ErrorNo);
CREATE INDEX vcControl_idx01 ON vcControl (Suite, Code);
CREATE UNIQUE INDEX vcSysTxTp_idx01 ON vcSysTxTp (Suite, TxTp);
