-- Report definitions a company has adapted: they win over the common
-- definitions of the same name.
CREATE TABLE SysReports (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    RepName nvarchar(20) NOT NULL DEFAULT '',
    Description nvarchar(100) NOT NULL DEFAULT '',
    Template nvarchar(255) NOT NULL DEFAULT '',
    ReportTemplate varbinary(max) NULL,
    SQL01 nvarchar(max) NOT NULL DEFAULT '',
    SQL02 nvarchar(max) NOT NULL DEFAULT '',
    SQL03 nvarchar(max) NOT NULL DEFAULT '',
    SQL04 nvarchar(max) NOT NULL DEFAULT '',
    SQL05 nvarchar(max) NOT NULL DEFAULT '',
    OrderBy01 nvarchar(500) NOT NULL DEFAULT '',
    OrderBy02 nvarchar(500) NOT NULL DEFAULT '',
    OrderBy03 nvarchar(500) NOT NULL DEFAULT '',
    OrderBy04 nvarchar(500) NOT NULL DEFAULT '',
    OrderBy05 nvarchar(500) NOT NULL DEFAULT '',
    GroupBy01 nvarchar(500) NOT NULL DEFAULT '',
    GroupBy02 nvarchar(500) NOT NULL DEFAULT '',
    GroupBy03 nvarchar(500) NOT NULL DEFAULT '',
    GroupBy04 nvarchar(500) NOT NULL DEFAULT '',
    GroupBy05 nvarchar(500) NOT NULL DEFAULT '',
    CONSTRAINT SysReports_idx00 PRIMARY KEY (RecID)
);

CREATE UNIQUE INDEX SysReports_idx01 ON SysReports (CO, RepName);
