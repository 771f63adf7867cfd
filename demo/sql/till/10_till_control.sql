-- The workstation's local till database starts with its control table only;
-- the program's own schema pass builds the rest at the first log-in (no row
-- here, so the stored schema version sorts below the program's).
CREATE TABLE SYSTillControl (
    RecID int IDENTITY(1,1) NOT NULL,
    PCName nvarchar(50) NULL,
    MacID nvarchar(20) NULL,
    DBVersion nvarchar(20) NULL,
    LastMaint nvarchar(10) NULL,
    LastUpgrade nvarchar(10) NULL,
    CONSTRAINT SYSTillControl_idx00 PRIMARY KEY (RecID)
);
