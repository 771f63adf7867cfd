-- Marlow's master lists behind the report forms' drop-down lists.

INSERT INTO SysWH (CO, Branch, WH, WHName, WHStatus) VALUES
    (N'02', N'HO', N'HO', N'Marlow Central Warehouse', N'A'),
    (N'02', N'01', N'01', N'Duneside Depot', N'A'),
    (N'02', N'01', N'011', N'Duneside Cold Room', N'A');

INSERT INTO SYSSALESREPS (CO, Branch, RepCode, RepName) VALUES
    (N'02', N'HO', N'W01', N'Hannah Rees'), (N'02', N'01', N'W02', N'Bongani Zulu');

INSERT INTO SYSBUYER (CO, BuyerCode, BuyerName) VALUES (N'02', N'M01', N'Frank Osei');
INSERT INTO CRDBUYERS (CO, BuyerCode, BuyerName, BuyerType) VALUES (N'02', N'M01', N'Frank Osei', N'H');
INSERT INTO SysPrices (CO, PriceCode, Description) VALUES (N'02', N'LIST', N'List price'), (N'02', N'VOL', N'Volume price');

INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES
    (N'CRD', N'CRDINV', N'Creditor Invoice', N'N', N'Y'),
    (N'DEB', N'DEBINV', N'Debtor Invoice', N'N', N'Y'),
    (N'STK', N'STKGRV', N'Goods Received', N'N', N'Y'),
    (N'STK', N'STKRTD', N'Supplier Return', N'N', N'Y');

INSERT INTO DEBGROUP (CO, CustGroup, Description) VALUES (N'02', N'SHOPS', N'Retail shops'), (N'02', N'HOTEL', N'Hotels and lodges');
INSERT INTO STKDept (CO, DeptCode, Description) VALUES (N'02', N'DRY', N'Dry goods'), (N'02', N'CHILL', N'Chilled goods');
INSERT INTO POSTillMaster (CO, Branch, TillNo, Name) VALUES (N'02', N'01', N'01', N'Duneside Counter');
