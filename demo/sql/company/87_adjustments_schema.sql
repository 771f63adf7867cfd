-- Company database: the variant, combo and VIP promotions with their
-- lines.

CREATE TABLE STKVarPromHdr (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX STKVarPromHdr_idx01 ON STKVarPromHdr (CO, Branch, VarPromNo, FromDate);

CREATE TABLE STKVarPromDet (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX STKVarPromDet_idx01 ON STKVarPromDet (CO, Branch, VarPromNo, VariantCode);

CREATE TABLE STKComboHdr (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX STKComboHdr_idx01 ON STKComboHdr (CO, Branch, ComboNo);

CREATE TABLE STKComboDet (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX STKComboDet_idx01 ON STKComboDet (CO, Branch, ComboNo, StockCode, LinkCode);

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
CREATE INDEX POSVIPRewardHdr_idx01 ON POSVIPRewardHdr (CO, Branch, VIPRewardCode);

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
CREATE INDEX POSVIPRewardDet_idx01 ON POSVIPRewardDet (CO, Branch, VIPRewardCode, StockCode, LinkCode);
