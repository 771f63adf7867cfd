-- Company database: the users' grid layouts and saved grid filters, and the
-- master lists the drop-down lists of the report forms read.

CREATE TABLE SysSaveGrids (
    SUITE COLUMNS NOT NULL
);
CREATE UNIQUE INDEX SysSaveGrids_idx01 ON SysSaveGrids (CO, UserCode, ScreenID);

CREATE TABLE SysGridFilter (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    GridID int NOT NULL DEFAULT 0,
    UserCode nvarchar(20) NOT NULL DEFAULT '',
    FormCode nvarchar(20) NOT NULL DEFAULT '',
    SubKey nvarchar(50) NOT NULL DEFAULT '',
    FilterDesc nvarchar(100) NOT NULL DEFAULT '',
    FilterText varbinary(max) NULL,
    CONSTRAINT SysGridFilter_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysGridFilter_idx01 ON SysGridFilter (GridID);
CREATE INDEX SysGridFilter_idx02 ON SysGridFilter (FormCode, UserCode);

CREATE TABLE SysWH (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    WHName nvarchar(50) NOT NULL DEFAULT '',
    WHStatus nvarchar(1) NOT NULL DEFAULT 'A',
    WHAddress1 nvarchar(40) NOT NULL DEFAULT '',
    WHAddress2 nvarchar(40) NOT NULL DEFAULT '',
    WHAddress3 nvarchar(40) NOT NULL DEFAULT '',
    WHAddress4 nvarchar(40) NOT NULL DEFAULT '',
    WHTel nvarchar(40) NOT NULL DEFAULT '',
    WHFax nvarchar(40) NOT NULL DEFAULT '',
    WHEMail nvarchar(100) NOT NULL DEFAULT '',
    WHImageCode nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT SysWH_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysWH_idx01 ON SysWH (CO, WH);

CREATE TABLE SYSSALESREPS (
    SUITE COLUMNS NOT NULL DEFAULT (EarnComm 'N')
);

CREATE TABLE SYSBUYER (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    BuyerCode nvarchar(10) NOT NULL DEFAULT '',
    BuyerName nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT SYSBUYER_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysPrices (
    SUITE COLUMNS NOT NULL
);

CREATE TABLE SysTxTp (
    SUITE COLUMNS NOT NULL DEFAULT (TxTpType 'N', AllowGL 'N')
);

CREATE TABLE SYSCodeMaster (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX SYSCodeMaster_idx01 ON SYSCodeMaster (CO, CodeType, Code);

CREATE TABLE CRDBUYERS (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    BuyerCode nvarchar(10) NOT NULL DEFAULT '',
    BuyerName nvarchar(50) NOT NULL DEFAULT '',
    BuyerType nvarchar(1) NOT NULL DEFAULT 'B',
    CONSTRAINT CRDBUYERS_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE CRDCategory (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT CRDCategory_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE CRDCLAIMRSN (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    ClaimCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    ShortName nvarchar(20) NOT NULL DEFAULT '',
    UpdateStockValue nvarchar(1) NOT NULL DEFAULT 'N',
    UpdateRebate nvarchar(1) NOT NULL DEFAULT 'N',
    PriceDifference nvarchar(1) NOT NULL DEFAULT 'N',
    OtherIncome nvarchar(1) NOT NULL DEFAULT 'N',
    SettlementDisc nvarchar(1) NOT NULL DEFAULT 'N',
    TallyClaim nvarchar(1) NOT NULL DEFAULT 'N',
    GLAcNo nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT CRDCLAIMRSN_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE CRDGROUPS (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    GroupCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT CRDGROUPS_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE CRDRebateCode (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    RebateCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    ShortName nvarchar(20) NOT NULL DEFAULT '',
    RebateType nvarchar(1) NOT NULL DEFAULT '',
    ClaimCode nvarchar(10) NOT NULL DEFAULT '',
    GLAcNo nvarchar(20) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(10) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT CRDRebateCode_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE DEBGROUP (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    CustGroup nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT DEBGROUP_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE DEBCategory1 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    CustGroup nvarchar(10) NOT NULL DEFAULT '',
    Category1 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT DEBCategory1_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE FLTVehicles (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    LicenseNo nvarchar(20) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT FLTVehicles_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE POSTillMaster (
    SUITE COLUMNS NOT NULL DEFAULT (AdminTill 'N')
);

CREATE TABLE POSCashiers (
    SUITE COLUMNS NOT NULL DEFAULT (Status 'A')
);

CREATE TABLE STKDept (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    DeptCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKDept_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE STKPack (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    PackSize nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKPack_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SYSTENDER (
    SUITE COLUMNS NOT NULL
);

CREATE TABLE SysCrdPayMthd (
    RecID int IDENTITY(1,1) NOT NULL,
    PayMthd nvarchar(30) NOT NULL DEFAULT '',
    CONSTRAINT SysCrdPayMthd_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysBank (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Code nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT SysBank_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE GLGCBTXTP (
    RecID int IDENTITY(1,1) NOT NULL,
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'D',
    VATInd nvarchar(1) NOT NULL DEFAULT 'N',
    GLAccNo int NOT NULL DEFAULT 0,
    CONSTRAINT GLGCBTXTP_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE GLGCALENDAR (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    GLYear int NOT NULL DEFAULT 0,
    FromAP int NOT NULL DEFAULT 0,
    ToAP int NOT NULL DEFAULT 0,
    CONSTRAINT GLGCALENDAR_idx00 PRIMARY KEY (RecID)
);
