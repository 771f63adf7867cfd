
CREATE TABLE GSMPrice (
    RecID int IDENTITY(1,1) NOT NULL,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    PriceCode nvarchar(10) NOT NULL DEFAULT '',
    Excl float NOT NULL DEFAULT 0,
    Incl float NOT NULL DEFAULT 0,
    CONSTRAINT GSMPrice_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE SysRepWriter (
    RecID int IDENTITY(1,1) NOT NULL,
    RepName nvarchar(30) NOT NULL DEFAULT '',
    Description nvarchar(100) NOT NULL DEFAULT '',
    SQL nvarchar(max) NOT NULL DEFAULT '',
    Flags nvarchar(50) NOT NULL DEFAULT '',
    AccessLevel int NOT NULL DEFAULT 99,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT SysRepWriter_idx00 PRIMARY KEY (RecID)
);
