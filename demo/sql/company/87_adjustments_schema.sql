-- Company database: the variant, combo and VIP promotions with their
-- lines.

CREATE TABLE STKVarPromHdr (
    SUITE COLUMNS NOT NULL
);

CREATE TABLE STKVarPromDet (
    SUITE COLUMNS NOT NULL
);

CREATE TABLE STKComboHdr (
    SUITE COLUMNS NOT NULL
);

CREATE TABLE STKComboDet (
    SUITE COLUMNS NOT NULL
);

CREATE TABLE POSVIPRewardHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    VIPRewardCode nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSVIPRewardHdr_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE POSVIPRewardDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    VIPRewardCode nvarchar(20) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    FromQty float NOT NULL DEFAULT 0,
    ToQty float NOT NULL DEFAULT 0,
    Points float NOT NULL DEFAULT 0,
    CONSTRAINT POSVIPRewardDet_idx00 PRIMARY KEY (RecID)
);
