-- Company database: the global stock master's departments.

CREATE TABLE GSMDept (
    RecID int IDENTITY(1,1) NOT NULL,
    DeptCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT GSMDept_idx00 PRIMARY KEY (RecID)
);

