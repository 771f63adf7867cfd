-- Company database: the company, its branches and the branches whose data
-- each branch shares.

CREATE TABLE SysCompany (
    SUITE COLUMNS NOT NULL
);

CREATE TABLE SysBranch (
    SUITE COLUMNS NOT NULL DEFAULT (TradingBranch 'Y', Online 'Y', Loyalty 'N'),
    DisplaySeq int NOT NULL DEFAULT 0,
    BRStatusBarColor nvarchar(20) NOT NULL DEFAULT '',
    BRRegNo nvarchar(20) NOT NULL DEFAULT '',
    BRVATNo nvarchar(20) NOT NULL DEFAULT ''
);

CREATE TABLE SysBRShare (
    SUITE COLUMNS NOT NULL
);

CREATE UNIQUE INDEX SysCompany_idx01 ON SysCompany (CO);
CREATE UNIQUE INDEX SysBranch_idx01 ON SysBranch (CO, Branch);
CREATE UNIQUE INDEX SysBRShare_idx01 ON SysBRShare (CO, Branch);
