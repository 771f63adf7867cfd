-- Company database: the company, its branches and the branches whose data
-- each branch shares.

CREATE TABLE SysCompany (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    COName nvarchar(50) NOT NULL DEFAULT '',
    COBusAddress1 nvarchar(40) NOT NULL DEFAULT '',
    COBusAddress2 nvarchar(40) NOT NULL DEFAULT '',
    COBusAddress3 nvarchar(40) NOT NULL DEFAULT '',
    COBusAddress4 nvarchar(40) NOT NULL DEFAULT '',
    COPostAddress1 nvarchar(40) NOT NULL DEFAULT '',
    COPostAddress2 nvarchar(40) NOT NULL DEFAULT '',
    COPostAddress3 nvarchar(40) NOT NULL DEFAULT '',
    COPostAddress4 nvarchar(40) NOT NULL DEFAULT '',
    COPhone nvarchar(40) NOT NULL DEFAULT '',
    COFax nvarchar(40) NOT NULL DEFAULT '',
    COEmail nvarchar(100) NOT NULL DEFAULT '',
    CORegNo nvarchar(20) NOT NULL DEFAULT '',
    COVATNo nvarchar(20) NOT NULL DEFAULT '',
    COGroup nvarchar(10) NOT NULL DEFAULT '',
    COWebSite nvarchar(100) NOT NULL DEFAULT '',
    COBankName nvarchar(50) NOT NULL DEFAULT '',
    COBranchName nvarchar(50) NOT NULL DEFAULT '',
    COBranchCode nvarchar(20) NOT NULL DEFAULT '',
    COAccNo nvarchar(20) NOT NULL DEFAULT '',
    COAccName nvarchar(50) NOT NULL DEFAULT '',
    ShortName nvarchar(30) NOT NULL DEFAULT '',
    CONSTRAINT SysCompany_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysBranch (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    BRName nvarchar(50) NOT NULL DEFAULT '',
    ShortName nvarchar(30) NOT NULL DEFAULT '',
    DisplaySeq int NOT NULL DEFAULT 0,
    BRBusAddress1 nvarchar(40) NOT NULL DEFAULT '',
    BRBusAddress2 nvarchar(40) NOT NULL DEFAULT '',
    BRBusAddress3 nvarchar(40) NOT NULL DEFAULT '',
    BRBusAddress4 nvarchar(40) NOT NULL DEFAULT '',
    BRPostAddress1 nvarchar(40) NOT NULL DEFAULT '',
    BRPostAddress2 nvarchar(40) NOT NULL DEFAULT '',
    BRPostAddress3 nvarchar(40) NOT NULL DEFAULT '',
    BRPostAddress4 nvarchar(40) NOT NULL DEFAULT '',
    BRTel nvarchar(40) NOT NULL DEFAULT '',
    BRFax nvarchar(40) NOT NULL DEFAULT '',
    BREmail nvarchar(100) NOT NULL DEFAULT '',
    TradingBranch nvarchar(1) NOT NULL DEFAULT 'Y',
    BranchCategory nvarchar(1) NOT NULL DEFAULT '',
    BranchType nvarchar(1) NOT NULL DEFAULT '',
    Online nvarchar(1) NOT NULL DEFAULT 'Y',
    BRWebSite nvarchar(100) NOT NULL DEFAULT '',
    Loyalty nvarchar(1) NOT NULL DEFAULT 'N',
    BRStatusBarColor nvarchar(20) NOT NULL DEFAULT '',
    BRRegNo nvarchar(20) NOT NULL DEFAULT '',
    BRVATNo nvarchar(20) NOT NULL DEFAULT '',
    BRBankName nvarchar(50) NOT NULL DEFAULT '',
    BRBranchName nvarchar(50) NOT NULL DEFAULT '',
    BRBranchCode nvarchar(20) NOT NULL DEFAULT '',
    BRAccNo nvarchar(20) NOT NULL DEFAULT '',
    BRAccName nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT SysBranch_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysBRShare (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SHSTK nvarchar(10) NOT NULL DEFAULT '',
    SHCRD nvarchar(10) NOT NULL DEFAULT '',
    SHDEB nvarchar(10) NOT NULL DEFAULT '',
    SHGLG nvarchar(10) NOT NULL DEFAULT '',
    SHPUR nvarchar(10) NOT NULL DEFAULT '',
    SHVIP nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT SysBRShare_idx00 PRIMARY KEY (RecID)
);

CREATE UNIQUE INDEX SysCompany_idx01 ON SysCompany (CO);
CREATE UNIQUE INDEX SysBranch_idx01 ON SysBranch (CO, Branch);
CREATE UNIQUE INDEX SysBRShare_idx01 ON SysBRShare (CO, Branch);
