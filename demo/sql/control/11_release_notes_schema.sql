-- Release notes of the suite: one header per release, one row per note.
CREATE TABLE vcSysUpgradeHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    ReleaseID int NOT NULL DEFAULT 0,
    Version nvarchar(20) NOT NULL DEFAULT '',
    ReleaseDate nvarchar(10) NOT NULL DEFAULT '',
    UploadDate nvarchar(10) NOT NULL DEFAULT '',
    UploadTime nvarchar(8) NOT NULL DEFAULT '',
    Download nvarchar(1) NOT NULL DEFAULT 'N',
    PDFImage varbinary(max) NULL,
    CONSTRAINT vcSysUpgradeHdr_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE vcSysUpgradeDet (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    ReleaseID int NOT NULL DEFAULT 0,
    ModCode nvarchar(10) NOT NULL DEFAULT '',
    TaskID nvarchar(20) NOT NULL DEFAULT '',
    TaskType nvarchar(20) NOT NULL DEFAULT '',
    Title nvarchar(100) NOT NULL DEFAULT '',
    CustID int NOT NULL DEFAULT 0,
    Notes nvarchar(max) NULL,
    Images varbinary(max) NULL,
    CONSTRAINT vcSysUpgradeDet_idx00 PRIMARY KEY (RecID)
);

CREATE INDEX vcSysUpgradeHdr_idx01 ON vcSysUpgradeHdr (ReleaseID);
CREATE INDEX vcSysUpgradeDet_idx01 ON vcSysUpgradeDet (Suite, ReleaseID, TaskID);
