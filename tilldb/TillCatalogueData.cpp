// Generated data: the till database catalogue as a line table, parsed once by
// TillCatalogue.cpp. Regenerate rather than edit by hand.
//
// Line kinds:
//   drop T                      table dropped before any table is created
//   step N                      creation requests that follow belong to pass step N
//   list T1 T2 ... [@ID]        tables created from the column list that follows
//                               (@ID: the identity column's spelling, default RecID)
//     Name clause               one column: name and its declared type clause
//   again T                     a further creation request for T with its list
//   batch T1 T2 ...             a column batch applied to each table in turn
//     add C type [len [def]]    added column (sdb_AddColumn)
//     width C type len          width change (sdb_AlterColumn)
//     drop C                    dropped column (sdb_DropColumn)
//   code T C                    company or branch code column set to nvarchar(10)
//   index T I C1 C2 ...         secondary index I on T with its key columns
#include "tilldb/TillCatalogue.h"

namespace brt::tilldb {

const char* tillCatalogueText() {
    return R"TILLDB(
# tables dropped before the tables are created
drop TempPurOrdHdrClm
drop TempPurOrdDetClm
drop TempPurOrdDetDeals
drop TempPURXPODetPrice
step 2
list DOCHeader POSParkHeader TempHeader ImportHeader
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  TillNo nvarchar(5)
  CashierID nvarchar(20)
  DocNo nvarchar(15)
  Account nvarchar(20)
  TranDate nvarchar(10)
  TranTime nvarchar(8)
  Name nvarchar(50)
  Address1 nvarchar(40)
  Address2 nvarchar(40)
  Address3 nvarchar(40)
  Address4 nvarchar(40)
  Contact nvarchar(20)
  Telephone nvarchar(40)
  Fax nvarchar(20)
  EMail nvarchar(100)
  VATNumber nvarchar(20)
  SalesRep nvarchar(10)
  Reference nvarchar(20)
  BaseType nvarchar(6)
  BaseRef nvarchar(20)
  VATIndicator nvarchar(1)
  ExportDoc nvarchar(1)
  DocDiscount float DEFAULT 0 NOT NULL
  TotalVAT float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  TotalTaxable float DEFAULT 0 NOT NULL
  TotalExempt float DEFAULT 0 NOT NULL
  TotalCostExcl float DEFAULT 0 NOT NULL
  TotalCostIncl float DEFAULT 0 NOT NULL
  Transport float DEFAULT 0 NOT NULL
  Profit float DEFAULT 0 NOT NULL
  AP int DEFAULT 0 NOT NULL
  WH nvarchar(5)
  PaymentDate nvarchar(10)
  Details nvarchar(250)
  Notes nvarchar(250)
  DeliveryMethod nvarchar(10)
  DeliveryDate nvarchar(10)
  Dispatch nvarchar(1)
  Cash float DEFAULT 0 NOT NULL
  Cheques float DEFAULT 0 NOT NULL
  CreditCards float DEFAULT 0 NOT NULL
  Vouchers float DEFAULT 0 NOT NULL
  Transfers float DEFAULT 0 NOT NULL
  TenderAmount1 float DEFAULT 0 NOT NULL
  TenderAmount2 float DEFAULT 0 NOT NULL
  TenderAmount3 float DEFAULT 0 NOT NULL
  TenderAmount4 float DEFAULT 0 NOT NULL
  Tendered float DEFAULT 0 NOT NULL
  TenderChange float DEFAULT 0 NOT NULL
  RoundingDown float DEFAULT 0 NOT NULL
  RoundingUp float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  CashUpnumber int DEFAULT 0 NOT NULL
  CashUpdate nvarchar(10)
  CashUptime nvarchar(8)
  UField1 nvarchar(250)
  UField2 nvarchar(250)
  UField3 nvarchar(250)
  UField4 nvarchar(250)
  UnAllocated nvarchar(1)
  ReturnInvoice nvarchar(15)
  Deposit float DEFAULT 0 NOT NULL
  Paid float DEFAULT 0 NOT NULL
  Balance float DEFAULT 0 NOT NULL
  RefInv nvarchar(15)
  OrderBy nvarchar(20)
  PurchaseOrder nvarchar(15)
  TermDays int DEFAULT 0 NOT NULL
  Status nvarchar(1)
  PrintCount int DEFAULT 0 NOT NULL
  SBO_TimeStamp nvarchar(30)
  DeliveryAddress1 nvarchar(40)
  DeliveryAddress2 nvarchar(40)
  DeliveryAddress3 nvarchar(40)
  DeliveryAddress4 nvarchar(40)
  EODDate nvarchar(10)
  Supervisor nvarchar(10)
  SAPDocNo nvarchar(20)
  ServerStatus nvarchar(1)
  ServerDate nvarchar(10)
  ServerTime nvarchar(8)
  DCurr float DEFAULT 0 NOT NULL
  D030 float DEFAULT 0 NOT NULL
  D060 float DEFAULT 0 NOT NULL
  D090 float DEFAULT 0 NOT NULL
  D120 float DEFAULT 0 NOT NULL
  D150 float DEFAULT 0 NOT NULL
  D180 float DEFAULT 0 NOT NULL
  DOver float DEFAULT 0 NOT NULL
  TotalLineDisc float DEFAULT 0 NOT NULL
  TotalRebAmnt float DEFAULT 0 NOT NULL
  Weight float DEFAULT 0 NOT NULL
  Cases float DEFAULT 0 NOT NULL
  Pallets float DEFAULT 0 NOT NULL
  Dimensions float DEFAULT 0 NOT NULL
  DrCr nvarchar(1)
  DetailLines int DEFAULT 0 NOT NULL
  TotalDiscount float DEFAULT 0 NOT NULL
  FinalTotal float DEFAULT 0 NOT NULL
  ManProfit float DEFAULT 0 NOT NULL
  ManDiscount float DEFAULT 0 NOT NULL
  ManVAT float DEFAULT 0 NOT NULL
  ManTotal float DEFAULT 0 NOT NULL
  Version varchar(20)
  ScanUser nvarchar(20)
  ScanDate nvarchar(10)
  ScanTime nvarchar(8)
  SourceBranch nvarchar(10)
  InUse nvarchar(30)
  CellPhone nvarchar(40)
  DocDiscVAT float DEFAULT 0 NOT NULL
  DropSafe float DEFAULT 0 NOT NULL
  DispatchBranch nvarchar(10)
  OnlineAccount nvarchar(10)
  LicenseNo nvarchar(20)
  LicenseExpDate nvarchar(20)
  Wallets float DEFAULT 0 NOT NULL
  CCYSale nvarchar(1)
  LoyaltyPnts int DEFAULT 0 NOT NULL
  RegNo nvarchar(20)
  NexilDiscExcl float DEFAULT 0 NOT NULL
  NexilDiscIncl float DEFAULT 0 NOT NULL
  NexilDiscVAT float DEFAULT 0 NOT NULL
  InUsePick nvarchar(255)
  DocOrigin nvarchar(10)
  DocOriginRef nvarchar(255)
list DOCDetails POSParkDetails TempDetails TempDetailsParked TempComboDetails ImportDetails
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  TillNo nvarchar(5)
  DocNo nvarchar(15)
  Account nvarchar(20)
  TranDate nvarchar(10)
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  Quantity float DEFAULT 0 NOT NULL
  Price float DEFAULT 0 NOT NULL
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  DiscountType nvarchar(1)
  DiscountValue float DEFAULT 0 NOT NULL
  LineDiscount float DEFAULT 0 NOT NULL
  LineVAT float DEFAULT 0 NOT NULL
  LineTotal float DEFAULT 0 NOT NULL
  LineTotalExcl float DEFAULT 0 NOT NULL
  LineTotalIncl float DEFAULT 0 NOT NULL
  LinkQty float DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
  VATRate float DEFAULT 0 NOT NULL
  VATIndicator nvarchar(1)
  CostExcl float DEFAULT 0 NOT NULL
  CostIncl float DEFAULT 0 NOT NULL
  TotalCostExcl float DEFAULT 0 NOT NULL
  TotalCostIncl float DEFAULT 0 NOT NULL
  Profit float DEFAULT 0 NOT NULL
  Wh nvarchar(5)
  SalesRep nvarchar(10)
  Dept nvarchar(10)
  SubDept nvarchar(10)
  Units int DEFAULT 0 NOT NULL
  Weight float DEFAULT 0 NOT NULL
  StockType nvarchar(1)
  AP int DEFAULT 0 NOT NULL
  Text1 nvarchar(40)
  Text2 nvarchar(40)
  Text3 nvarchar(100)
  Text4 nvarchar(100)
  PriceCode nvarchar(5)
  Promotion nvarchar(1)
  PromotionType nvarchar(1)
  PromotionCode nvarchar(5)
  AuthoriseCode nvarchar(10)
  PackSize nvarchar(10)
  SerialTrack nvarchar(1)
  SerialCount int DEFAULT 0 NOT NULL
  OldPrice float DEFAULT 0 NOT NULL
  SqmBox float DEFAULT 0 NOT NULL
  TileSize nvarchar(20)
  TileGrade nvarchar(20)
  NoOfBox int DEFAULT 0 NOT NULL
  Cases float DEFAULT 0 NOT NULL
  Palettes float DEFAULT 0 NOT NULL
  DispatchItem nvarchar(1)
  DispatchID int DEFAULT 0 NOT NULL
  DispatchBranch nvarchar(10)
  DispatchBox int DEFAULT 0 NOT NULL
  DispatchQty float DEFAULT 0 NOT NULL
  DispatchReturns float DEFAULT 0 NOT NULL
  DispatchBalance float DEFAULT 0 NOT NULL
  Status nvarchar(1)
  BaseType nvarchar(6)
  BaseRef nvarchar(20)
  BaseLine int DEFAULT 0 NOT NULL
  RebAmnt float DEFAULT 0 NOT NULL
  FreeLineInd nvarchar(1)
  CreditNoteReason nvarchar(50)
  BarCode nvarchar(25)
  EODDate nvarchar(10)
  Supervisor nvarchar(10)
  SapDocNo nvarchar(20)
  QtyInvoice float DEFAULT 0 NOT NULL
  QtyReturned float DEFAULT 0 NOT NULL
  QtyBalance float DEFAULT 0 NOT NULL
  BaseDocAmnt float DEFAULT 0 NOT NULL
  BaseDocBal float DEFAULT 0 NOT NULL
  BasePayamnt float DEFAULT 0 NOT NULL
  BasePayDisc float DEFAULT 0 NOT NULL
  Dimensions float DEFAULT 0 NOT NULL
  DrCr nvarchar(1)
  TotalDiscount float DEFAULT 0 NOT NULL
  FinalTotal float DEFAULT 0 NOT NULL
  ManProfit float DEFAULT 0 NOT NULL
  ManDiscount float DEFAULT 0 NOT NULL
  ManVAT float DEFAULT 0 NOT NULL
  ManTotal float DEFAULT 0 NOT NULL
  Onhand float DEFAULT 0 NOT NULL
  AvgWeekSale float DEFAULT 0 NOT NULL
  AvgCostExcl float DEFAULT 0 NOT NULL
  AvgCostIncl float DEFAULT 0 NOT NULL
  Supervisor2 nvarchar(10)
  RebAvgAmnt float DEFAULT 0 NOT NULL
  Variant nvarchar(10)
  SourceBranch nvarchar(10)
  BasePrice float DEFAULT 0 NOT NULL
  BasePriceCode nvarchar(5)
  PriceChange nvarchar(1)
  SaleGroup nvarchar(1)
  ManQty float DEFAULT 0 NOT NULL
  ManPrice float DEFAULT 0 NOT NULL
  SplitCode int DEFAULT 0 NOT NULL
  SplitQty int DEFAULT 0 NOT NULL
  SplitUnits int DEFAULT 0 NOT NULL
  SplitPriceExcl float DEFAULT 0 NOT NULL
  SplitPriceIncl float DEFAULT 0 NOT NULL
  LoyaltyPnts int DEFAULT 0 NOT NULL
  PickQty float DEFAULT 0 NOT NULL
  PickBox int DEFAULT 0 NOT NULL
  FabricItem nvarchar(1)
  SizeItem nvarchar(1)
  SizeCode nvarchar(20)
  DelMthd nvarchar(10)
  ImportTxTp nvarchar(6)
  ImportDocNo nvarchar(20)
  ImportRecID int DEFAULT 0 NOT NULL
  PORequest nvarchar(1)
  POReqNo int DEFAULT 0 NOT NULL
  POReqQty float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYPriceExcl float DEFAULT 0 NOT NULL
  CCYPriceIncl float DEFAULT 0 NOT NULL
  CCYTotalExcl float DEFAULT 0 NOT NULL
  CCYTotalIncl float DEFAULT 0 NOT NULL
  CCYTax float DEFAULT 0 NOT NULL
  LineNotes nvarchar(max)
list DOCPayments TempPayments
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  TillNo nvarchar(5)
  DocNo nvarchar(15)
  PayCode nvarchar(2)
  LineNo int DEFAULT 0 NOT NULL
  CheqNo nvarchar(20)
  CheqDate nvarchar(10)
  CheqAccNo nvarchar(20)
  CheqName nvarchar(30)
  CheqBank nvarchar(20)
  CardNo nvarchar(50)
  CardType nvarchar(20)
  CardExpDate nvarchar(10)
  CardCVC nvarchar(5)
  CardName nvarchar(50)
  CardBudget int DEFAULT 0 NOT NULL
  Phone nvarchar(20)
  IDNo nvarchar(20)
  Amount float DEFAULT 0 NOT NULL
  AuthCode nvarchar(50)
  BatchNo nvarchar(10)
  Supervisor nvarchar(10)
  Status nvarchar(1)
  VoucherType nvarchar(1)
  VoucherNo nvarchar(20)
  VoucherBranch nvarchar(10)
  VoucherExpDate nvarchar(10)
  VouchDate nvarchar(10)
  VouchName nvarchar(50)
  VouchAmount float DEFAULT 0 NOT NULL
  CashUpNumber nvarchar(20)
  CashUpDate nvarchar(10)
  CashUpTime nvarchar(10)
  TranDate nvarchar(10)
  Account nvarchar(10)
  SourceBranch nvarchar(10)
  CCTerminalID nvarchar(50)
  CCSessionID nvarchar(50)
  CCAcceptorID nvarchar(20)
  CCAuthID nvarchar(50)
  CCRRN nvarchar(50)
  CCTxanID int DEFAULT 0 NOT NULL
  CCMerchantID nvarchar(50)
  CCMerchantRef nvarchar(50)
  CCUUID nvarchar(50)
  CCPOSEntry nvarchar(50)
  CCPinStatement nvarchar(30)
  CCEMVAppLabel nvarchar(50)
  CCEMVAID nvarchar(50)
  CCEMVTVR nvarchar(50)
  CCEMVTSI nvarchar(50)
  CCEMVTC nvarchar(50)
  ReconNo nvarchar(20)
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYAmount float DEFAULT 0 NOT NULL
  CCYChange float DEFAULT 0 NOT NULL
  Signature nvarchar(500)
  Response ntext NULL
  BPNumber nvarchar(20)
list DOCSerials TempSerials
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(12)
  TillNo nvarchar(10)
  DocNo nvarchar(30)
  Account nvarchar(20)
  TranDate nvarchar(20)
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(50)
  LinkCode nvarchar(50)
  SerialNo nvarchar(100)
  LinkedSerialNo nvarchar(100)
  DispatchNo int DEFAULT 0 NOT NULL
  NoOfBox int DEFAULT 0 NOT NULL
list DOCVouchers TempVouchers
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(12)
  TillNo nvarchar(10)
  DocNo nvarchar(30)
  Account nvarchar(20)
  TranDate nvarchar(20)
  LineNo int DEFAULT 0 NOT NULL
  Status nvarchar(1)
  MessageType nvarchar(20)
  PrintString ntext NULL
  Cost float DEFAULT 0 NOT NULL
  HasVAT nvarchar(10)
  Value float DEFAULT 0 NOT NULL
  VariableRate nvarchar(10)
  VoucherCode nvarchar(20)
  VoucherName nvarchar(50)
  Voidable nvarchar(10)
  SerialNo nvarchar(20)
list DOCBluPayments TempBluPayments
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(12)
  TillNo nvarchar(10)
  DocNo nvarchar(30)
  ProviderID nvarchar(50)
  ProductID nvarchar(25)
  AccountNo nvarchar(25)
  CustomerName nvarchar(50)
  CustomerSurname nvarchar(50)
  AmountDue float DEFAULT 0 NOT NULL
  SessionID nvarchar(50)
  RefNo nvarchar(30)
  Message nvarchar(1024)
  CallCentre nvarchar(50)
  LocalAuthority nvarchar(50)
  NoticeNumber nvarchar(20)
  OffenceDateTime nvarchar(20)
  OffenceDesc nvarchar(50)
  VehicleRegNo nvarchar(20)
  OwnerIDNo nvarchar(20)
  OffenceLocation nvarchar(50)
  EventType nvarchar(32)
  EventCode int DEFAULT 0 NOT NULL
  ErrorCode int DEFAULT 0 NOT NULL
  ErrorText nvarchar(max)
  AeonErrorCode int DEFAULT 0 NOT NULL
  AeonErrorText nvarchar(max)
  Reference nvarchar(max)
  TrxId nvarchar(20)
  BatchNumber nvarchar(20)
  TerminalId nvarchar(10)
  MerchantId nvarchar(max)
  TransNumber int DEFAULT 0 NOT NULL
  TransReference int DEFAULT 0 NOT NULL
  SysReference nvarchar(max)
  TransDateTime nvarchar(20)
  BusinessDate nvarchar(10)
  TransType nvarchar(10)
  AccountNumber nvarchar(max)
  Amount float DEFAULT 0 NOT NULL
  Authoriser nvarchar(max)
  ProductName nvarchar(max)
list DOCDetLineDisp ORDDetLineDisp TempDetLineDisp POSParkDetLineDisp
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  TillNo nvarchar(5)
  DocNo nvarchar(15)
  Account nvarchar(20)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  DispatchID int DEFAULT 0 NOT NULL
  DelMthd nvarchar(5)
  DelMthdDesc nvarchar(50)
  Quantity float DEFAULT 0 NOT NULL
  DelAddress1 nvarchar(40)
  DelAddress2 nvarchar(40)
  DelAddress3 nvarchar(40)
  DelAddress4 nvarchar(40)
  WH nvarchar(5)
  POReqNo int DEFAULT 0 NOT NULL
  PaidTaken nvarchar(1)
  QtyDecimal int DEFAULT 0 NOT NULL
  TileItem nvarchar(1)
  SQMBox float DEFAULT 0 NOT NULL
  NoOfBox nvarchar(5)
  Notes int DEFAULT 0 NOT NULL
step 3
list SvrTrig
  Status nvarchar(1)
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  StockCode nvarchar(50)
  LinkCode nvarchar(50)
  Description1 nvarchar(200)
  PriceCode nvarchar(5)
  Account nvarchar(50)
  SubAccount nvarchar(50)
  DocNo nvarchar(50)
  TillNo nvarchar(5)
  Text1 nvarchar(250)
  Text2 nvarchar(250)
  Text3 nvarchar(250)
  APIRequest nvarchar(max)
  APIResponse nvarchar(max)
  SAPRetnCode nvarchar(10)
  SAPRetnMsg nvarchar(200)
  SAPKey nvarchar(20)
  RetryCnt int DEFAULT 0 NOT NULL
  CreateDate nvarchar(10)
  CreateTime nvarchar(8)
  CreateUser nvarchar(10)
  CreateMacID nvarchar(20)
  ProcessDate nvarchar(10)
  ProcessTime nvarchar(8)
  ProcessUser nvarchar(10)
  ProcessMacID nvarchar(20)
  ReturnMsg nvarchar(max)
list SYSAudit
  CO nvarchar(10)
  Branch nvarchar(10)
  ModCode nvarchar(5)
  FormCode nvarchar(10)
  Account nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  FieldName nvarchar(30)
  FieldDesc nvarchar(50)
  OldText nvarchar(50)
  NewText nvarchar(50)
  OldValue float DEFAULT 0 NOT NULL
  NewValue float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list SYSDebugLogs
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  TxTp nvarchar(6)
  DocNo nvarchar(25)
  Details nvarchar(50)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  LogData nvarchar(max)
list SysControl
  PCName nvarchar(50)
  ServerDate nvarchar(10)
  ServerTime nvarchar(8)
  HQTxTp nvarchar(6)
  HQDate nvarchar(10)
  HQTime nvarchar(8)
  LocalTxTp nvarchar(6)
  LocalDate nvarchar(10)
  LocalTime nvarchar(8)
  PromoUpdate nvarchar(1)
  ParamUpdate nvarchar(1)
  PictureUpdate nvarchar(1)
  CurrTxTp nvarchar(6)
  CurrDocNo nvarchar(15)
list SYSCompany
  CO nvarchar(10)
  COName nvarchar(50)
  COBusAddress1 nvarchar(40)
  COBusAddress2 nvarchar(40)
  COBusAddress3 nvarchar(40)
  COBusAddress4 nvarchar(40)
  COPostAddress1 nvarchar(40)
  COPostAddress2 nvarchar(40)
  COPostAddress3 nvarchar(40)
  COPostAddress4 nvarchar(40)
  COPhone nvarchar(40)
  COFax nvarchar(40)
  COEmail nvarchar(100)
  CORegNo nvarchar(20)
  COVATNo nvarchar(20)
  COGroup nvarchar(10)
  COWebSite nvarchar(100)
  COBankName nvarchar(50)
  COBranchName nvarchar(50)
  COBranchCode nvarchar(20)
  COAccNo nvarchar(20)
  COAccName nvarchar(50)
  ShortName nvarchar(30)
list SYSCodeMaster
  CO nvarchar(10)
  CodeType nvarchar(6)
  Code nvarchar(10)
  Description nvarchar(150)
  GLAccNo int DEFAULT 0 NOT NULL
  UserFld1 nvarchar(50)
  UserFld2 nvarchar(50)
  UserFld3 nvarchar(50)
  AllowVAT nvarchar(1)
  TxTp nvarchar(6)
  SystemField nvarchar(1)
  GLSubAccNo int DEFAULT 0 NOT NULL
list SYSCoinMaster
  CO nvarchar(10)
  CoinCode nvarchar(10)
  Description nvarchar(20)
  CoinType nvarchar(1)
  CoinValue float DEFAULT 0 NOT NULL
list SYSCurrencyMst
  CCYCode nvarchar(5)
  CCYName nvarchar(50)
  CCYFactor nvarchar(1)
  CCYSymbol nvarchar(5)
  CCYNumCode int DEFAULT 0 NOT NULL
list SYSCurrencyRates
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
list SYSCardDevices
  CO nvarchar(10)
  Branch nvarchar(10)
  DeviceID nvarchar(30)
  BankName nvarchar(30)
  DeviceType nvarchar(30)
  ReferenceID nvarchar(30)
  DefaultMACID nvarchar(20)
  DefaultTill nvarchar(5)
  HostAddress nvarchar(max)
  UniqueID nvarchar(50)
  SerialNo nvarchar(50)
  Issuer nvarchar(50)
  Status nvarchar(1)
  DefaultPrinter nvarchar(50)
list SYSBranch @RECID
  CO nvarchar(10)
  Branch nvarchar(10)
  BRName nvarchar(50)
  ShortName nvarchar(30)
  BRBusAddress1 nvarchar(40)
  BRBusAddress2 nvarchar(40)
  BRBusAddress3 nvarchar(40)
  BRBusAddress4 nvarchar(40)
  BRPostAddress1 nvarchar(40)
  BRPostAddress2 nvarchar(40)
  BRPostAddress3 nvarchar(40)
  BRPostAddress4 nvarchar(40)
  BRTel nvarchar(40)
  BRFax nvarchar(40)
  BREmail nvarchar(100)
  TradingBranch nvarchar(1)
  BranchCategory nvarchar(1)
  BranchType nvarchar(1)
  Online nvarchar(1)
  BRWebSite nvarchar(100)
  Loyalty nvarchar(1)
  BRBankName nvarchar(50)
  BRBranchName nvarchar(50)
  BRBranchCode nvarchar(20)
  BRAccNo nvarchar(20)
  BRAccName nvarchar(50)
list SYSBRShare @RECID
  CO nvarchar(10)
  Branch nvarchar(10)
  SHSTK nvarchar(10)
  SHCRD nvarchar(10)
  SHDEB nvarchar(10)
  SHGLG nvarchar(10)
  SHPUR nvarchar(10)
  SHVIP nvarchar(10)
list SYSAP
  CO nvarchar(10)
  AP int DEFAULT 0 NOT NULL
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  YearEnd nvarchar(1)
  YearEndRun nvarchar(30)
  APActive nvarchar(1)
  APOpen nvarchar(1)
  GLYear int DEFAULT 0 NOT NULL
list SYSGrpAccess
  CO nvarchar(10)
  UserGroup nvarchar(10)
  ModCode nvarchar(3)
  AccessNo int DEFAULT 0 NOT NULL
  AccessName nvarchar(200)
  Options nvarchar(1)
list SYSGrpParam
  CO nvarchar(10)
  UserGroup nvarchar(10)
  ModCode nvarchar(3)
  ParamNo int DEFAULT 0 NOT NULL
  ParamValue nvarchar(max)
list SYSParameter
  CO nvarchar(10)
  Branch nvarchar(10)
  ModCode nvarchar(3)
  UserCode nvarchar(10)
  ParamNo int DEFAULT 0 NOT NULL
  ParamName nvarchar(100)
  ParamValue nvarchar(max)
  ParamType nvarchar(1)
list SYSTender
  CO nvarchar(10)
  TenderType nvarchar(2)
  TenderDesc nvarchar(30)
  AllowSubTypes nvarchar(1)
  GLAcNo nvarchar(10)
  CodeType nvarchar(1)
  DisplaySeq int DEFAULT 0 NOT NULL
  TenderForm nvarchar(2)
list SYSSalesReps
  CO nvarchar(10)
  Branch nvarchar(10)
  RepCode nvarchar(10)
  RepName nvarchar(40)
  EarnComm nvarchar(1)
  SalesCategory nvarchar(10)
  CommissionType nvarchar(1)
  CommPerWeight float DEFAULT 0 NOT NULL
  BaseLimit float DEFAULT 0 NOT NULL
  BaseGP float DEFAULT 0 NOT NULL
  BelowTargetPerc float DEFAULT 0 NOT NULL
  TargetPerc float DEFAULT 0 NOT NULL
  ExcludePromo nvarchar(1)
  ExcludeProp10 nvarchar(10)
  Telephone nvarchar(20)
  EMail nvarchar(250)
list SYSTillControl
  PCName nvarchar(50)
  MacID nvarchar(20)
  DBVersion nvarchar(20)
  LastMaint nvarchar(10)
  LastUpgrade nvarchar(10)
list SYSUser
  UserCode nvarchar(10)
  UserPswd nvarchar(50)
  UserName nvarchar(50)
  Status nvarchar(1)
  DefCO nvarchar(5)
  PswdDate nvarchar(10)
  DefBranch nvarchar(5)
  DefSalesrep nvarchar(10)
  DefAccount nvarchar(10)
  DefTillNo nvarchar(5)
  InUse nvarchar(1)
  UserID int DEFAULT 0 NOT NULL
  UserSessionID nvarchar(50)
  BioID int DEFAULT 0 NOT NULL
  UserGroup nvarchar(5)
  Supervisor nvarchar(1)
  SuperCardNo nvarchar(20)
  AllowViewCost nvarchar(1)
  AllowViewProfit nvarchar(1)
  ProfitCalcCost nvarchar(1)
  AllowCash nvarchar(1)
  AllowCheques nvarchar(1)
  AllowCreditCards nvarchar(1)
  AllowVouchers nvarchar(1)
  AllowTransfers nvarchar(1)
  AllowWallets nvarchar(1)
  AllowTenderType1 nvarchar(1)
  AllowTenderType2 nvarchar(1)
  AllowTenderType3 nvarchar(1)
  AllowTenderType4 nvarchar(1)
  AllowCCY nvarchar(1)
  CCYCode1 nvarchar(5)
  CCYCode2 nvarchar(5)
  CCYCode3 nvarchar(5)
  CCYCode4 nvarchar(5)
  CCYCode5 nvarchar(5)
  TenderType1 nvarchar(2)
  TenderType2 nvarchar(2)
  TenderType3 nvarchar(2)
  TenderType4 nvarchar(2)
  TenderForm1 nvarchar(2)
  TenderForm2 nvarchar(2)
  TenderForm3 nvarchar(2)
  TenderForm4 nvarchar(2)
  Tender1CCY nvarchar(5)
  Tender2CCY nvarchar(5)
  Tender3CCY nvarchar(5)
  Tender4CCY nvarchar(5)
  LimitCash float DEFAULT 0 NOT NULL
  LimitCheques float DEFAULT 0 NOT NULL
  LimitCreditcards float DEFAULT 0 NOT NULL
  LimitVouchers float DEFAULT 0 NOT NULL
  LimitTransfers float DEFAULT 0 NOT NULL
  LimitWallets float DEFAULT 0 NOT NULL
  LimitTenderType1 float DEFAULT 0 NOT NULL
  LimitTenderType2 float DEFAULT 0 NOT NULL
  LimitTenderType3 float DEFAULT 0 NOT NULL
  LimitTenderType4 float DEFAULT 0 NOT NULL
  DefWH nvarchar(5)
  Yellowfin nvarchar(1)
  DefaultPrinter nvarchar(50)
  UseSession nvarchar(1)
  EMail nvarchar(100)
  CellNo nvarchar(20)
  LastLogDate nvarchar(10)
  LastLogTime nvarchar(8)
  LastLogMacID nvarchar(20)
  LastLogEXE nvarchar(20)
list SYSUserAccess
  CO nvarchar(10)
  Branch nvarchar(10)
  UserCode nvarchar(10)
  ModCode nvarchar(3)
  AccessNo int DEFAULT 0 NOT NULL
  AccessName nvarchar(200)
  Options nvarchar(1)
list SYSUserBiometrics
  UserCode nvarchar(10)
  FPDescription nvarchar(20)
  FPMask int DEFAULT 0 NOT NULL
  FPData sql_variant NULL
list SYSBiometricDetl
  BioID int DEFAULT 0 NOT NULL
  FPMask int DEFAULT 0 NOT NULL
  FPDescription nvarchar(20)
  FPData varbinary(max) NULL
list SYSUserComp
  UserCode nvarchar(10)
  CO nvarchar(10)
  Branch nvarchar(10)
  ModCode nvarchar(3)
list SYSUserForms
  CO nvarchar(10)
  Branch nvarchar(10)
  UserCode nvarchar(10)
  TxTp nvarchar(10)
  FormCode nvarchar(10)
  FormName nvarchar(50)
  PrinterName nvarchar(200)
  PrtCopies int DEFAULT 0 NOT NULL
  PrtMsgModCode nvarchar(3)
  PrtMsgCode nvarchar(5)
list SYSUserGroup @RECID
  CO nvarchar(10)
  UserGroup nvarchar(10)
  GroupDesc nvarchar(50)
  GroupType nvarchar(1)
  AllowCash nvarchar(1)
  AllowCheques nvarchar(1)
  AllowCreditCards nvarchar(1)
  AllowVouchers nvarchar(1)
  AllowTransfers nvarchar(1)
  AllowWallets nvarchar(1)
  AllowTenderType1 nvarchar(1)
  AllowTenderType2 nvarchar(1)
  AllowTenderType3 nvarchar(1)
  AllowTenderType4 nvarchar(1)
  TenderType1 nvarchar(2)
  TenderType2 nvarchar(2)
  TenderType3 nvarchar(2)
  TenderType4 nvarchar(2)
  TenderForm1 nvarchar(2)
  TenderForm2 nvarchar(2)
  TenderForm3 nvarchar(2)
  TenderForm4 nvarchar(2)
  LimitCash float DEFAULT 0 NOT NULL
  LimitCheques float DEFAULT 0 NOT NULL
  LimitCreditCards float DEFAULT 0 NOT NULL
  LimitVouchers float DEFAULT 0 NOT NULL
  LimitTransfers float DEFAULT 0 NOT NULL
  LimitWallets float DEFAULT 0 NOT NULL
  LimitTenderType1 float DEFAULT 0 NOT NULL
  LimitTenderType2 float DEFAULT 0 NOT NULL
  LimitTenderType3 float DEFAULT 0 NOT NULL
  LimitTenderType4 float DEFAULT 0 NOT NULL
  AllowSaleGroup nvarchar(1)
  BlockSaleGroup nvarchar(1)
  AllowViewCost nvarchar(1)
  AllowViewProfit nvarchar(1)
list SYSUserParam
  CO nvarchar(10)
  Branch nvarchar(10)
  UserCode nvarchar(10)
  ModCode nvarchar(3)
  ParamNo int DEFAULT 0 NOT NULL
  ParamValue nvarchar(max)
list SYSUserSMS
  CO nvarchar(10)
  Branch nvarchar(10)
  UserCode nvarchar(10)
  TxTp nvarchar(6)
  SMS nvarchar(1)
  EMail nvarchar(1)
  TxtHeader nvarchar(1024)
  TxtTrailer nvarchar(1024)
list SYSTax
  SeqNo int NOT NULL DEFAULT 0
  TaxCode nvarchar(2)
  TaxDesc nvarchar(50)
  TaxRate float DEFAULT 0 NOT NULL
  SARSTaxCode nvarchar(20)
  SARSTaxDesc nvarchar(200)
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  SysLock nvarchar(1)
list SYSTxTp
  ModCode nvarchar(3)
  TxTp nvarchar(6)
  TxTpDesc nvarchar(50)
  DrCr nvarchar(1)
  ApplyTax nvarchar(1)
  AllowDiscount nvarchar(1)
  AllowGL nvarchar(1)
  TxTpType nvarchar(1)
  DefSeqNo int DEFAULT 0 NOT NULL
list SYSPrices
  CO nvarchar(10)
  PriceCode nvarchar(5)
  Description nvarchar(50)
  MUP float DEFAULT 0 NOT NULL
  GP float DEFAULT 0 NOT NULL
  PriceRule nvarchar(1)
  Rounding nvarchar(1)
  DefaultMUP float DEFAULT 0 NOT NULL
  DefaultGP float DEFAULT 0 NOT NULL
  AutoCreate nvarchar(1)
list SYSRepImages
  CO nvarchar(10)
  ImageCode nvarchar(10)
  ImageName nvarchar(100)
  ImageData image NULL
list SysRepTemplates
  Suite nvarchar(20)
  ModCode nvarchar(6)
  RepName nvarchar(60)
  Template nvarchar(200)
  Description nvarchar(100)
  SQL01 ntext NULL
  SQL02 ntext NULL
  SQL03 ntext NULL
  SQL04 ntext NULL
  SQL05 ntext NULL
  GroupBy01 nvarchar(4000)
  GroupBy02 nvarchar(4000)
  GroupBy03 nvarchar(2048)
  GroupBy04 nvarchar(2048)
  GroupBy05 nvarchar(2048)
  OrderBy01 nvarchar(2048)
  OrderBy02 nvarchar(2048)
  OrderBy03 nvarchar(2048)
  OrderBy04 nvarchar(2048)
  OrderBy05 nvarchar(2048)
  DesignSQL01 ntext NULL
  DesignSQL02 ntext NULL
  DesignSQL03 ntext NULL
  DesignSQL04 ntext NULL
  DesignSQL05 ntext NULL
  DesignGroupBy01 nvarchar(2048)
  DesignGroupBy02 nvarchar(2048)
  DesignGroupBy03 nvarchar(2048)
  DesignGroupBy04 nvarchar(2048)
  DesignGroupBy05 nvarchar(2048)
  DesignOrderBy01 nvarchar(2048)
  DesignOrderBy02 nvarchar(2048)
  DesignOrderBy03 nvarchar(2048)
  DesignOrderBy04 nvarchar(2048)
  DesignOrderBy05 nvarchar(2048)
  ReportTemplate image NULL
  DTODate nvarchar(20)
  DTOTime nvarchar(16)
  DTOUser nvarchar(20)
list SYSDefForms
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(10)
  FormCode nvarchar(50)
  FormName nvarchar(200)
  PrtCopies int DEFAULT 0 NOT NULL
  PrtMsgModCode nvarchar(3)
  PrtMsgCode nvarchar(5)
  DirectPrint nvarchar(1)
list SYSDefAltForms
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(10)
  FormCode nvarchar(50)
  FormName nvarchar(200)
  PrtCopies int DEFAULT 0 NOT NULL
  PrtMsgModCode nvarchar(3)
  PrtMsgCode nvarchar(5)
  DirectPrint nvarchar(1)
list SYSForms
  FormCode nvarchar(50)
  FormName nvarchar(200)
  FormType nvarchar(1)
  DefaultPrinter nvarchar(200)
  ReportName nvarchar(50)
  MsgModCode nvarchar(3)
  MsgMod nvarchar(5)
  DirectPrint nvarchar(1)
list SYSSettings
  Suite nvarchar(20)
  DisplaySeq int DEFAULT 0 NOT NULL
  DisplayName varchar(50)
  DefCO varchar(10)
  DefBranch varchar(10)
  DefHQBranch nvarchar(10)
  DBConnector nvarchar(100)
  DBHost varchar(50)
  DBDBase varchar(50)
  DBUser varchar(50)
  DBPswd varchar(50)
  RunInterval int DEFAULT 0 NOT NULL
  TillNo nvarchar(5)
  TillMode nvarchar(1)
list SYSVersions
  Suite nvarchar(20)
  PgmName varchar(20)
  Description varchar(50)
  Version varchar(20)
  LastUpd varchar(10)
list SYSNumbers
  CO nvarchar(10)
  Branch nvarchar(10)
  ModCode nvarchar(6)
  TxTp nvarchar(12)
  FieldCode nvarchar(40)
  Number int DEFAULT 0 NOT NULL
list SYSMessage
  CO nvarchar(10)
  Branch nvarchar(10)
  ModCode nvarchar(3)
  MsgCode nvarchar(5)
  MsgName nvarchar(50)
  MsgText ntext NULL
list SYSMonitor2
  RecKey nvarchar(20)
  Process nvarchar(20)
  TxTp nvarchar(6)
  DocNo nvarchar(25)
  Tendered float DEFAULT 0 NOT NULL
  Change float DEFAULT 0 NOT NULL
  CardProcess nvarchar(1)
list SysSolsticeLogs
  CO nvarchar(10)
  Branch nvarchar(10)
  LogDate nvarchar(10)
  DocNo nvarchar(20)
  TxTp nvarchar(6)
  APIRequestBody nvarchar(max)
  APIResponse nvarchar(max)
  APIErrorMsg nvarchar(max)
  APIEndpoint nvarchar(30)
  XUsername nvarchar(50)
  XPassword nvarchar(50)
  XPlatformType nvarchar(50)
  BaseURL nvarchar(100)
  CardNo nvarchar(20)
list SYSSaveGrids
  CO nvarchar(10) NOT NULL
  UserCode nvarchar(10) NOT NULL
  ScreenID nvarchar(20) NOT NULL
  GridSettings ntext NOT NULL
list SysUpgradeCABFiles
  CABFileName nvarchar(100)
  DownloadDate nvarchar(10)
  DownloadTime nvarchar(8)
  FileSize nvarchar(10)
step 4
list DEBMaster
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  DebtorType nvarchar(1)
  Name nvarchar(50)
  TradeName nvarchar(50)
  LegalName nvarchar(50)
  BusAddress1 nvarchar(40)
  BusAddress2 nvarchar(40)
  BusAddress3 nvarchar(40)
  BusAddress4 nvarchar(40)
  BusPostCode nvarchar(6)
  PostAddress1 nvarchar(40)
  PostAddress2 nvarchar(40)
  PostAddress3 nvarchar(40)
  PostAddress4 nvarchar(40)
  PostCode nvarchar(6)
  Telephone nvarchar(40)
  Telephone2 nvarchar(40)
  CellPhone nvarchar(20)
  Email nvarchar(70)
  Fax nvarchar(20)
  IDNo nvarchar(20)
  Contact nvarchar(30)
  AccountType nvarchar(2)
  SaleType nvarchar(1)
  VATIndicator nvarchar(1)
  Interest nvarchar(1)
  Status nvarchar(1)
  ReasonCode nvarchar(20)
  Reason nvarchar(250)
  MainAccount nvarchar(10)
  CreditLimit float DEFAULT 0 NOT NULL
  LimitChk nvarchar(1)
  TempCRLimit float DEFAULT 0 NOT NULL
  TempCRLimitDate nvarchar(10)
  TermCode nvarchar(1)
  Area nvarchar(50)
  Region nvarchar(50)
  Route nvarchar(50)
  CityCode nvarchar(50)
  TravelDistance float DEFAULT 0 NOT NULL
  Salesrep nvarchar(10)
  Category2 nvarchar(10)
  Balance float DEFAULT 0 NOT NULL
  PriceCat nvarchar(5)
  CostPlus float DEFAULT 0 NOT NULL
  CostPlusF float DEFAULT 0 NOT NULL
  CostPlusCode nvarchar(1)
  AllowPromo nvarchar(1)
  SellPlus float DEFAULT 0 NOT NULL
  SellPlusPromo nvarchar(1)
  SellMinus float DEFAULT 0 NOT NULL
  SellMinusPromo nvarchar(1)
  DeptPrice nvarchar(1)
  LastPrice nvarchar(1)
  AltCode nvarchar(1)
  CgsLimit float DEFAULT 0 NOT NULL
  CgsExpDT nvarchar(10)
  CGSFile nvarchar(20)
  CreateDate nvarchar(10)
  CreateTime nvarchar(8)
  CreateUser nvarchar(10)
  CreateMacID nvarchar(20)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  Notepad ntext NULL
  VATNumber nvarchar(20)
  BPNumber nvarchar(20)
  GroupType nvarchar(1)
  PayMthd nvarchar(20)
  Currency nvarchar(3)
  Category nvarchar(10)
  GroupCode nvarchar(10)
  PartialOrders nvarchar(1)
  BankName nvarchar(50)
  BankBranchName nvarchar(50)
  BankBranchCode nvarchar(20)
  BankAccNo nvarchar(50)
  BankAccName nvarchar(50)
  CommsMthd nvarchar(1)
  BankCheqLimit float DEFAULT 0 NOT NULL
  Inhouse nvarchar(1)
  VIP nvarchar(1)
  TermFromValue int DEFAULT 0 NOT NULL
  TermFromType nvarchar(1)
  TermFrom nvarchar(1)
  TermDiscount float DEFAULT 0 NOT NULL
  MonthEnd int DEFAULT 0 NOT NULL
  StmtFreq nvarchar(1)
  StmtFreqDOW int DEFAULT 0 NOT NULL
  DefBranch nvarchar(5)
  PDCs float DEFAULT 0 NOT NULL
  RentalIncl float DEFAULT 0 NOT NULL
  Website nvarchar(1024)
  DestCO nvarchar(5)
  DestBranch nvarchar(5)
  CRDAccount nvarchar(20)
  InterComp nvarchar(1)
  Version nvarchar(20)
  Consolidate varchar(1)
  ItemPrice nvarchar(1)
  CRMCode nvarchar(10)
  CRMAccNo nvarchar(20)
  MailInd nvarchar(1)
  SMSInd nvarchar(1)
  Longitude nvarchar(20)
  Latitude nvarchar(20)
  Distribution nvarchar(1)
  StokvelInd nvarchar(1)
  StokvelPswd int DEFAULT 0 NOT NULL
  ECommInd nvarchar(1)
  ECommPswd nvarchar(10)
  VendorNo nvarchar(30)
  CGSLimGranted nvarchar(10)
  CORegNo nvarchar(20)
  LicenseNo nvarchar(20)
  LicenseExpDate nvarchar(10)
  LicenseExpAction nvarchar(1)
  LicenseType nvarchar(10)
  LicenseDescription nvarchar(255)
  PreAuthInd nvarchar(1)
  Grading nvarchar(1)
  InterCompany nvarchar(1)
  ICCompanyCode nvarchar(10)
  ICBranchCode nvarchar(10)
  ICCrdAccount nvarchar(10)
  ContraDEBAccount nvarchar(10)
  BlockReturns nvarchar(1)
  CustOrderNo nvarchar(1)
  DebDeal nvarchar(1)
  HasEmptiesLoan nvarchar(1)
  PickupAllowed nvarchar(1)
  BEESInd nvarchar(1)
  BEESAccountId nvarchar(50)
  Channel nvarchar(50)
  DeliveryScheduleId nvarchar(20)
  Brantel_API_Client nvarchar(30)
  Brantel_API_ShopCode nvarchar(10)
  Brantel_API_CO nvarchar(10)
  Brantel_API_Branch nvarchar(10)
list DEBBalance
  CO nvarchar(10)
  Branch nvarchar(10)
  DebtorType nvarchar(1)
  Account nvarchar(10)
  AP int DEFAULT 0 NOT NULL
  DCurr float DEFAULT 0 NOT NULL
  D030 float DEFAULT 0 NOT NULL
  D060 float DEFAULT 0 NOT NULL
  D090 float DEFAULT 0 NOT NULL
  D120 float DEFAULT 0 NOT NULL
  D150 float DEFAULT 0 NOT NULL
  D180 float DEFAULT 0 NOT NULL
  Dover float DEFAULT 0 NOT NULL
  PDC float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list DEBContacts
  CO nvarchar(10)
  Branch nvarchar(10)
  DebtorType nvarchar(1)
  Account nvarchar(10)
  Title nvarchar(10)
  Name nvarchar(50)
  Surname nvarchar(50)
  Birthday nvarchar(10)
  Designation nvarchar(20)
  ResTelCode1 nvarchar(5)
  ResTelPhone1 nvarchar(20)
  ResTelCode2 nvarchar(5)
  ResTelPhone2 nvarchar(20)
  BizTelCode1 nvarchar(5)
  BizTelPhone1 nvarchar(20)
  CellPhone nvarchar(20)
  BizFaxCode1 nvarchar(5)
  BizFax nvarchar(20)
  Department nvarchar(20)
  EMail nvarchar(70)
  Website nvarchar(1024)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  TelPhone nvarchar(20)
  Fax nvarchar(20)
  MailStmt nvarchar(1)
  MailInv nvarchar(1)
  MailOTP nvarchar(1)
  SMSOTP nvarchar(1)
  Status nvarchar(1)
  PrtySeq int DEFAULT 0 NOT NULL
  SMSTxans nvarchar(1)
  SMSMarketing nvarchar(1)
list DEBDeals
  CO nvarchar(10)
  Branch nvarchar(10)
  DealNo int DEFAULT 0 NOT NULL
  DebtorType nvarchar(1)
  Account nvarchar(10)
  Name nvarchar(50)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  MinimumBuy float DEFAULT 0 NOT NULL
  LastCostExcl float DEFAULT 0 NOT NULL
  LastCostIncl float DEFAULT 0 NOT NULL
  AvgCostExcl float DEFAULT 0 NOT NULL
  AvgCostIncl float DEFAULT 0 NOT NULL
  CreatedDate nvarchar(10)
  CreatedTime nvarchar(8)
  CreatedUser nvarchar(10)
  CreatedMacID nvarchar(20)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  RebAmnt float DEFAULT 0 NOT NULL
  RebAvgAmnt float DEFAULT 0 NOT NULL
  ReasonCode nvarchar(10)
  ProductionDate nvarchar(10)
  DealRangeDays int DEFAULT 0 NOT NULL
list DEBDeptPrice
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(20)
  DeptCode nvarchar(10)
  Supplier nvarchar(20)
  PriceCode nvarchar(5)
  CostPlus float DEFAULT 0 NOT NULL
  CostPlusF float DEFAULT 0 NOT NULL
  SellPlus float DEFAULT 0 NOT NULL
  SellMinus float DEFAULT 0 NOT NULL
  AllowPromo nvarchar(1)
  ExcludeAcc nvarchar(1)
  ExcludeTender nvarchar(2)
  SellMinusPromo nvarchar(1)
  SellPlusPromo nvarchar(1)
  Discount float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list DEBStockPrice
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(20)
  StockCode nvarchar(25)
  PriceCode nvarchar(5)
  CostPlus float DEFAULT 0 NOT NULL
  SellPlus float DEFAULT 0 NOT NULL
  SellMinus float DEFAULT 0 NOT NULL
  Discount float DEFAULT 0 NOT NULL
  AllowPromo nvarchar(1)
  ExcludeAcc nvarchar(1)
  ExcludeTender nvarchar(2)
  SellMinusPromo nvarchar(1)
  SellPlusPromo nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  LinkCode nvarchar(25)
step 5
list STKMaster
  CO nvarchar(10)
  Branch nvarchar(10)
  StockType nvarchar(1)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  VATCode nvarchar(2)
  DeptCode nvarchar(10)
  SubDept nvarchar(10)
  Category1 nvarchar(10)
  Category2 nvarchar(10)
  Category3 nvarchar(10)
  Category4 nvarchar(10)
  Supplier nvarchar(10)
  SuppCode nvarchar(50)
  BarCode nvarchar(25)
  Variant nvarchar(10)
  Units int DEFAULT 0 NOT NULL
  Singles int DEFAULT 0 NOT NULL
  PackCase int DEFAULT 0 NOT NULL
  CasePall int DEFAULT 0 NOT NULL
  Weight float DEFAULT 0 NOT NULL
  Binlocation nvarchar(20)
  ItemLength float DEFAULT 0 NOT NULL
  ItemBreadth float DEFAULT 0 NOT NULL
  ItemHeight float DEFAULT 0 NOT NULL
  SerialTrack nvarchar(1)
  LinkedSerial nvarchar(1)
  KitFunction nvarchar(1)
  NegativeQty nvarchar(1)
  PurchaseItem nvarchar(1)
  SaleItem nvarchar(1)
  InventoryItem nvarchar(1)
  PrintLabel nvarchar(1)
  MiscGP float DEFAULT 0 NOT NULL
  QtyDecimal int DEFAULT 0 NOT NULL
  CostDecimal int DEFAULT 0 NOT NULL
  SellDecimal int DEFAULT 0 NOT NULL
  SqmBox float DEFAULT 0 NOT NULL
  TileItem nvarchar(1)
  TileSize nvarchar(20)
  TileGrade nvarchar(20)
  TileBatchTrack nvarchar(1)
  TilePieces int DEFAULT 0 NOT NULL
  AutoPurOrder nvarchar(1)
  SCTemplate nvarchar(10)
  LengthColor int DEFAULT 0 NOT NULL
  LengthSize int DEFAULT 0 NOT NULL
  Descriptions nvarchar(max)
  Food nvarchar(10)
  KVI nvarchar(1)
  DivertCode nvarchar(25)
  ScaleItem nvarchar(1)
  ScalePrice nvarchar(1)
  ScaleType nvarchar(1)
  ScaleVerify nvarchar(1)
  ScaleTolerance float DEFAULT 0 NOT NULL
  Status nvarchar(1)
  WTCaseStart int DEFAULT 0 NOT NULL
  WTCaseLength int DEFAULT 0 NOT NULL
  WTCaseFactor int DEFAULT 0 NOT NULL
  LastCostExcl float DEFAULT 0 NOT NULL
  LastCostIncl float DEFAULT 0 NOT NULL
  AvgCostExcl float DEFAULT 0 NOT NULL
  AvgCostIncl float DEFAULT 0 NOT NULL
  BuyCostExcl float DEFAULT 0 NOT NULL
  BuyCostIncl float DEFAULT 0 NOT NULL
  RebateAvgExcl float DEFAULT 0 NOT NULL
  RebateLastExcl float DEFAULT 0 NOT NULL
  CostCode nvarchar(25)
  Property01 nvarchar(10)
  Property02 nvarchar(10)
  Property03 nvarchar(10)
  Property04 nvarchar(10)
  Property05 nvarchar(10)
  Property06 nvarchar(10)
  Property07 nvarchar(10)
  Property08 nvarchar(10)
  Property09 nvarchar(10)
  Property10 nvarchar(10)
  PromFDate nvarchar(10)
  PromTDate nvarchar(10)
  PromFTime nvarchar(8)
  PromTTime nvarchar(8)
  PromMaxQty float DEFAULT 0 NOT NULL
  PromQtySold float DEFAULT 0 NOT NULL
  PromMCust float DEFAULT 0 NOT NULL
  PromPerm nvarchar(1)
  SugSell float DEFAULT 0 NOT NULL
  MinQty float DEFAULT 0 NOT NULL
  MaxQty float DEFAULT 0 NOT NULL
  ReOrderType nvarchar(1)
  CustomsGroup nvarchar(10)
  CustomsRate float DEFAULT 0 NOT NULL
  DefaultWH nvarchar(10)
  DeliveryItem nvarchar(1)
  ForeignBuyCost float DEFAULT 0 NOT NULL
  ForeignCCY nvarchar(3)
  Manufacturer nvarchar(50)
  LastCountedDate nvarchar(10)
  LastSaleDate nvarchar(10)
  LeadTimeDays int DEFAULT 0 NOT NULL
  GLSalesAcc nvarchar(10)
  GLExpenseAcc nvarchar(10)
  PackSize nvarchar(10)
  PurCardPrty int DEFAULT 0 NOT NULL
  AverageSTK int DEFAULT 0 NOT NULL
  CostPlusExcl float DEFAULT 0 NOT NULL
  CostPlusIncl float DEFAULT 0 NOT NULL
  DCItem nvarchar(1)
  TDSS nvarchar(1)
  SeasonCode nvarchar(10)
  ChangeSelling nvarchar(1)
  PurCardRule nvarchar(3)
  KitPrint nvarchar(1)
  KitBuildPer int DEFAULT 0 NOT NULL
  ItemID int DEFAULT 0 NOT NULL
  Frequency nvarchar(1)
  StockTakeDate nvarchar(10)
  OrdCase char(1)
  Express nvarchar(1)
  IgnorePallet nvarchar(1)
  Template nvarchar(20)
  SellBelowCost nvarchar(1)
  ExclGRVDisc nvarchar(1)
  ExpressItem nvarchar(1)
  BCAdjFactor float DEFAULT 0 NOT NULL
  BCAdjFrom nvarchar(10)
  BCAdjTo nvarchar(10)
  BCPriceIncr nvarchar(1)
  BaseCostExcl float DEFAULT 0 NOT NULL
  BaseCostIncl float DEFAULT 0 NOT NULL
  BCAdjFactorPerc float DEFAULT 0 NOT NULL
  BCAdjFactorVal float DEFAULT 0 NOT NULL
  Description3 nvarchar(50)
  OutSesnOrd nvarchar(1)
  DefaultGP float DEFAULT 0 NOT NULL
  AllowReturns nvarchar(1)
  VirtualCard nvarchar(1)
  KitCostDesc1 nvarchar(50)
  KitCostDesc2 nvarchar(50)
  KitCostDesc3 nvarchar(50)
  KitCost1 float DEFAULT 0 NOT NULL
  KitCost2 float DEFAULT 0 NOT NULL
  KitCost3 float DEFAULT 0 NOT NULL
  KitWastePerc float DEFAULT 0 NOT NULL
  BinlocMin float DEFAULT 0 NOT NULL
  BinlocMax float DEFAULT 0 NOT NULL
  BinlocRate float DEFAULT 0 NOT NULL
  ReportingItem nvarchar(1)
  SaleGroup nvarchar(1)
  LastRecvSupp nvarchar(10)
  AvgSalesQty float DEFAULT 0 NOT NULL
  KitWeightTol float DEFAULT 0 NOT NULL
  GLPostGroup nvarchar(10)
  OnlineRange nvarchar(1)
  WeightedItem nvarchar(1)
  BestBeforeCode nvarchar(10)
  PalletItem nvarchar(1)
  SplitCodeItem nvarchar(1)
  TareWeight float DEFAULT 0 NOT NULL
  LoyaltyPnts int DEFAULT 0 NOT NULL
  KitCostFactor float DEFAULT 0 NOT NULL
  SellByDays int DEFAULT 0 NOT NULL
  UNIPin nvarchar(1)
  DispatchItem nvarchar(1)
  DispatchWH nvarchar(10)
  ShelfLifeDays int DEFAULT 0 NOT NULL
  CustomVATRate float DEFAULT 0 NOT NULL
  Notes nvarchar(max)
  BOMItem nvarchar(1)
  OEMNumber nvarchar(25)
  WooID int DEFAULT 0 NOT NULL
  OnlineURL nvarchar(max)
  IntegrationFlags nvarchar(15)
  BeverageItem nvarchar(1)
  AlcoholVolume float DEFAULT 0 NOT NULL
  BrandID nvarchar(20)
  CasingTemplate nvarchar(50)
  ContainerID nvarchar(50)
  CountryOfOrigin nvarchar(50)
  DefaultLanguage nvarchar(10)
  BriefDescription nvarchar(255)
  IsEnabled nvarchar(1)
  IsHidden nvarchar(1)
  IsAlcoholic nvarchar(1)
  IsNarcotic nvarchar(1)
  FriendlyName nvarchar(100)
  PackageID nvarchar(50)
  PalletQuantity int DEFAULT 0 NOT NULL
  SubBrandID nvarchar(50)
  VariableWeight nvarchar(1)
  IsVariant nvarchar(1)
  MiscCostInput nvarchar(1)
  MiscReserved nvarchar(1)
  SizeItem nvarchar(1)
  SizeGrpCode nvarchar(20)
  SizeCode nvarchar(20)
  ColorCode nvarchar(20)
  SizeColorGrp nvarchar(25)
  FabricItem nvarchar(1)
  FabricGramsSQM float DEFAULT 0 NOT NULL
  FabricWidth float DEFAULT 0 NOT NULL
  FabricGramsMeter float DEFAULT 0 NOT NULL
  FabricCoreWeight float DEFAULT 0 NOT NULL
  FabricRolls nvarchar(1)
  GRVBinLocation nvarchar(20)
  MiscBuyoutItem nvarchar(1)
  BalerItem nvarchar(1)
  PackBale int DEFAULT 0 NOT NULL
  CreateDate nvarchar(10)
  CreateTime nvarchar(8)
  CreateUser nvarchar(10)
  CreateMacID nvarchar(20)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  Version nvarchar(20)
list STKTempBal
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  WH nvarchar(10)
  Onhand float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKMstSplitCodes
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  SplitCode int DEFAULT 0 NOT NULL
  Description1 nvarchar(150)
  Units int DEFAULT 0 NOT NULL
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  PromFDate nvarchar(10)
  PromTDate nvarchar(10)
  PromFTime nvarchar(8)
  PromTTime nvarchar(8)
  PromMaxQty float DEFAULT 0 NOT NULL
  PromQtySold float DEFAULT 0 NOT NULL
  PromMCust float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKMstSizes
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Seq int DEFAULT 0 NOT NULL
  SizeCode nvarchar(20)
  Quantity float DEFAULT 0 NOT NULL
  CostExcl float DEFAULT 0 NOT NULL
  CostIncl float DEFAULT 0 NOT NULL
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
list STKMstAssItems
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  AssStockCode nvarchar(25)
  AssLinkCode nvarchar(25)
  AssDescription1 nvarchar(150)
  AssQty float DEFAULT 0 NOT NULL
  OEMNumber nvarchar(25)
  OEMBrand nvarchar(100)
  EANNumber nvarchar(25)
list STKPrice
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  PriceCode nvarchar(5)
  Description nvarchar(50)
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  Excl float DEFAULT 0 NOT NULL
  Incl float DEFAULT 0 NOT NULL
  MUP float DEFAULT 0 NOT NULL
  GP float DEFAULT 0 NOT NULL
  DiscP float DEFAULT 0 NOT NULL
  DiscV float DEFAULT 0 NOT NULL
  MaxDiscP float DEFAULT 0 NOT NULL
  MaxDiscV float DEFAULT 0 NOT NULL
  MinGP float DEFAULT 0 NOT NULL
  PriceRule nvarchar(1)
  Rounding nvarchar(1)
  DefaultMUP float DEFAULT 0 NOT NULL
  DefaultGP float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  Version nvarchar(20)
list STKAltBarcodes
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Barcode nvarchar(25)
  Description1 nvarchar(150)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKAltStockCodes
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  AltStockCode nvarchar(25)
  AltLinkCode nvarchar(25)
  Description1 nvarchar(150)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKAltSuppliers
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Account nvarchar(10)
  Name nvarchar(50)
  SuppCode nvarchar(50)
  Units float DEFAULT 0 NOT NULL
  PackSize nvarchar(10)
  PackCase float DEFAULT 0 NOT NULL
  CasePall float DEFAULT 0 NOT NULL
  ReOrderType nvarchar(1)
  PinRuleCode nvarchar(5)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKComboHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  ComboNo int DEFAULT 0 NOT NULL
  Description nvarchar(50)
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
  CostExcl float DEFAULT 0 NOT NULL
  CostIncl float DEFAULT 0 NOT NULL
  DefSellExcl float DEFAULT 0 NOT NULL
  DefSellIncl float DEFAULT 0 NOT NULL
  MaxCust int DEFAULT 0 NOT NULL
  Status nvarchar(1)
  CostOverride nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKComboDet
  CO nvarchar(10)
  Branch nvarchar(10)
  ComboNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  VariantCode nvarchar(10)
  Description nvarchar(50)
  Quantity float DEFAULT 0 NOT NULL
  CostExcl float DEFAULT 0 NOT NULL
  CostIncl float DEFAULT 0 NOT NULL
  TotCostExcl float DEFAULT 0 NOT NULL
  TotCostIncl float DEFAULT 0 NOT NULL
  PercOfTotal float DEFAULT 0 NOT NULL
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  DefSellExcl float DEFAULT 0 NOT NULL
  DefSellIncl float DEFAULT 0 NOT NULL
  CostOverride nvarchar(1)
  OverCostExcl float DEFAULT 0 NOT NULL
  OverCostIncl float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKCPRHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  CPRNo nvarchar(10)
  CPRType nvarchar(1)
  Description nvarchar(50)
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  PriceRule nvarchar(1)
  Scale nvarchar(1)
  Source nvarchar(1)
  VIPProgressLevel nvarchar(10)
  OnlineRange nvarchar(1)
  Status nvarchar(1)
  BeesStatus nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  PromoImage image NULL
  PromoColour nvarchar(50)
list STKCPRDet
  CO nvarchar(10)
  Branch nvarchar(10)
  CPRNo nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  FromQty float DEFAULT 0 NOT NULL
  ToQty float DEFAULT 0 NOT NULL
  PRCode nvarchar(2)
  DiscountPerc float DEFAULT 0 NOT NULL
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  MaxQty float DEFAULT 0 NOT NULL
  FreeStockCode nvarchar(25)
  FreeLinkCode nvarchar(25)
  FreeDescription1 nvarchar(150)
  FreeQty float DEFAULT 0 NOT NULL
  FreePer float DEFAULT 0 NOT NULL
  LastCostExcl float DEFAULT 0 NOT NULL
  LastCostIncl float DEFAULT 0 NOT NULL
  AvgCostExcl float DEFAULT 0 NOT NULL
  AvgCostIncl float DEFAULT 0 NOT NULL
  BuyCostExcl float DEFAULT 0 NOT NULL
  BuyCostIncl float DEFAULT 0 NOT NULL
  RebAmnt float DEFAULT 0 NOT NULL
  SalesQty float DEFAULT 0 NOT NULL
  SalesExcl float DEFAULT 0 NOT NULL
  PageNo int DEFAULT 0 NOT NULL
  ScaleRange nvarchar(1)
  LoyaltyPnts int DEFAULT 0 NOT NULL
  MinBuy float DEFAULT 0 NOT NULL
  SpotNo nvarchar(10)
  Units int DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
  SalesCostExcl float DEFAULT 0 NOT NULL
  SalesVAT float DEFAULT 0 NOT NULL
  SalesIncl float DEFAULT 0 NOT NULL
  SalesProfit float DEFAULT 0 NOT NULL
  SalesRebate float DEFAULT 0 NOT NULL
  PriceDiscount float DEFAULT 0 NOT NULL
  VoucherDiscount float DEFAULT 0 NOT NULL
  ProductionDate nvarchar(10)
  SellBelowCost nvarchar(1)
  DealRangeDays int DEFAULT 0 NOT NULL
  OverCostExcl float DEFAULT 0 NOT NULL
  OverCostIncl float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  OnlineRange nvarchar(1)
  SpifPromo nvarchar(1)
  SpifAmount float DEFAULT 0 NOT NULL
list STKCPRDeb
  CO nvarchar(10)
  Branch nvarchar(10)
  CprNo nvarchar(10)
  Account nvarchar(20)
  Name nvarchar(50)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKCPRGroup
  CO nvarchar(10)
  Branch nvarchar(10)
  CPRNo nvarchar(10)
  UserGroup nvarchar(20)
  GroupDesc nvarchar(50)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKCPRSupplier
  CO nvarchar(10)
  Branch nvarchar(10)
  CPRNo nvarchar(10)
  Account nvarchar(20)
  PriceCode nvarchar(5)
  CostPlus float DEFAULT 0 NOT NULL
  CostPlusF float DEFAULT 0 NOT NULL
  SellPlus float DEFAULT 0 NOT NULL
  SellMinus float DEFAULT 0 NOT NULL
  AllowPromo nvarchar(1)
  ExcludeAcc nvarchar(1)
  ExcludeTender nvarchar(2)
  SellMinusPromo nvarchar(1)
  SellPlusPromo nvarchar(1)
  Discount float DEFAULT 0 NOT NULL
  ForcePrice nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKCPRVIPCats
  CO nvarchar(10)
  Branch nvarchar(10)
  CPRNo nvarchar(10)
  VIPCatCode nvarchar(10)
  Description nvarchar(50)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKKitMaster
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  KitStockCode nvarchar(25)
  KitLinkCode nvarchar(25)
  KitQty float DEFAULT 0 NOT NULL
  KitLinkQty float DEFAULT 0 NOT NULL
  KitUnits int DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  KitFixedCost nvarchar(1)
  KitWaste nvarchar(1)
  KitProdItem nvarchar(1)
list STKSerialMst
  CO nvarchar(10)
  Branch nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  SerialNo nvarchar(50)
  Status nvarchar(1)
  GRVTxTp nvarchar(6)
  GRVAccount nvarchar(10)
  GRVDate nvarchar(10)
  GRVTime nvarchar(8)
  GRVSuppDocNo nvarchar(20)
  GRVNo int DEFAULT 0
  GRVLineNo int DEFAULT 0
  GRVWarrantyDays int DEFAULT 0
  GRVWarrantyExpDate nvarchar(20)
  DEBTxTp nvarchar(6)
  DEBAccount nvarchar(10)
  DEBName nvarchar(50)
  DEBPhone nvarchar(20)
  DEBDocNo nvarchar(15)
  DEBDocDate nvarchar(10)
  DEBDocLineNo int DEFAULT 0
  DEBWarrantyDays int DEFAULT 0
  DEBWarrantyExpDate nvarchar(20)
  ProdOrdNo int DEFAULT 0
  OrderNo nvarchar(15)
  OrderDate nvarchar(10)
  PickDate nvarchar(10)
  PickTime nvarchar(8)
  PickUser nvarchar(10)
  PickMacID nvarchar(20)
  PickSlipNo nvarchar(15)
  PickSlipDate nvarchar(10)
  PackLocation nvarchar(10)
  LinkedSerialNo nvarchar(50)
  SwopSerialNo nvarchar(50)
  SwopDate nvarchar(10)
  SwopTime nvarchar(8)
  RetnDate nvarchar(10)
  RetnTime nvarchar(8)
  RetnTxTp nvarchar(6)
  RetnDocNo nvarchar(25)
  RetnAccount nvarchar(10)
  Mass float DEFAULT 0
  Tare float DEFAULT 0
  Pieces int DEFAULT 0
  Fridge nvarchar(1)
  PalletNo int DEFAULT 0
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKVarPromHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  VarPromNo int DEFAULT 0 NOT NULL
  Description nvarchar(50)
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  VarPromType nvarchar(1)
  OnlineRange nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKVarPromDet
  CO nvarchar(10)
  Branch nvarchar(10)
  VarPromNo int DEFAULT 0 NOT NULL
  VariantCode nvarchar(10)
  FromQty float DEFAULT 0 NOT NULL
  ToQty float DEFAULT 0 NOT NULL
  PriceCode nvarchar(5)
  Excl float DEFAULT 0 NOT NULL
  Incl float DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
list STKVarPromDeb
  CO nvarchar(10)
  Branch nvarchar(10)
  VarPromNo int DEFAULT 0 NOT NULL
  Account nvarchar(10)
  Name nvarchar(50)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list STKQuickScan
  CO nvarchar(10)
  Branch nvarchar(10)
  ButtonSeq int DEFAULT 0 NOT NULL
  ItemType nvarchar(1)
  MenuCode nvarchar(10)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  ShortName nvarchar(20)
  ImageIndex int DEFAULT 0 NOT NULL
  Quantity float DEFAULT 0 NOT NULL
  SplitCode int DEFAULT 0 NOT NULL
list STKQuickScanSubMenu
  CO nvarchar(10)
  Branch nvarchar(10)
  MenuCode nvarchar(10)
  ButtonSeq int DEFAULT 0 NOT NULL
  ItemType nvarchar(1)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  ShortName nvarchar(20)
  ImageIndex int DEFAULT 0 NOT NULL
  Quantity float DEFAULT 0 NOT NULL
  SplitCode int DEFAULT 0 NOT NULL
list STKProperty
  CO nvarchar(10)
  PropNo int DEFAULT 0 NOT NULL
  PropCode nvarchar(10)
  PropDescription nvarchar(50)
list STKPromoImages
  CO nvarchar(10)
  Branch nvarchar(10)
  DispSeq int DEFAULT 0 NOT NULL
  ImageName nvarchar(100)
  ImageDesc nvarchar(100)
  ImageData image NULL
list STKBluProducts
  CO nvarchar(10)
  Branch nvarchar(10)
  ProviderID int NOT NULL DEFAULT 0
  ProviderName nvarchar(100)
  ProductID int NOT NULL DEFAULT 0
  ProductName nvarchar(100)
  Category nvarchar(50)
  Region nvarchar(50)
list STKBinLoc
  CO nvarchar(10)
  Branch nvarchar(10)
  WH nvarchar(5)
  BinLoc nvarchar(20)
  BinSize float DEFAULT 0
  Picker nvarchar(10)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
step 6
list POSAirtimeMaster
  CO nvarchar(10)
  Branch nvarchar(10)
  Manufacturer nvarchar(30)
  CatCode nvarchar(10)
  CatDescription nvarchar(50)
  VATCode nvarchar(1)
  DiscType nvarchar(1)
  DiscValue float DEFAULT 0 NOT NULL
list POSCOFMaster
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  CashUpNo int DEFAULT 0 NOT NULL
  CashUpDate nvarchar(10)
  Name nvarchar(30)
  OpenFloat float DEFAULT 0 NOT NULL
  CloseFloat float DEFAULT 0 NOT NULL
  Cash float DEFAULT 0 NOT NULL
  Cheques float DEFAULT 0 NOT NULL
  CreditCards float DEFAULT 0 NOT NULL
  Vouchers float DEFAULT 0 NOT NULL
  Transfers float DEFAULT 0 NOT NULL
  Wallets float DEFAULT 0 NOT NULL
  TenderAmount1 float DEFAULT 0 NOT NULL
  TenderAmount2 float DEFAULT 0 NOT NULL
  TenderAmount3 float DEFAULT 0 NOT NULL
  TenderAmount4 float DEFAULT 0 NOT NULL
  PUCash float DEFAULT 0 NOT NULL
  PUCheques float DEFAULT 0 NOT NULL
  PUCreditCards float DEFAULT 0 NOT NULL
  PUVouchers float DEFAULT 0 NOT NULL
  PUTransfers float DEFAULT 0 NOT NULL
  PUWallets float DEFAULT 0 NOT NULL
  PUTenderAmount1 float DEFAULT 0 NOT NULL
  PUTenderAmount2 float DEFAULT 0 NOT NULL
  PUTenderAmount3 float DEFAULT 0 NOT NULL
  PUTenderAmount4 float DEFAULT 0 NOT NULL
  OverUnder float DEFAULT 0 NOT NULL
  TenderCode1 nvarchar(20)
  TenderCode2 nvarchar(20)
  TenderCode3 nvarchar(20)
  TenderCode4 nvarchar(20)
  DateOpen nvarchar(10)
  TimeOpen nvarchar(8)
  DateClose nvarchar(10)
  TimeClose nvarchar(8)
  PickUpDate nvarchar(10)
  PickUpTime nvarchar(8)
  Status nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list POSTillMaster
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  CashierID nvarchar(20)
  CashupNo int DEFAULT 0 NOT NULL
  Name nvarchar(30)
  Status nvarchar(1)
  DocPrefix nvarchar(3)
  OpenFloat float DEFAULT 0 NOT NULL
  CloseFloat float DEFAULT 0 NOT NULL
  Cash float DEFAULT 0 NOT NULL
  Cheques float DEFAULT 0 NOT NULL
  CreditCards float DEFAULT 0 NOT NULL
  Vouchers float DEFAULT 0 NOT NULL
  Transfers float DEFAULT 0 NOT NULL
  TenderAmount1 float DEFAULT 0 NOT NULL
  TenderAmount2 float DEFAULT 0 NOT NULL
  TenderAmount3 float DEFAULT 0 NOT NULL
  TenderAmount4 float DEFAULT 0 NOT NULL
  CashCount float DEFAULT 0 NOT NULL
  ChequesCount float DEFAULT 0 NOT NULL
  CreditCardsCount float DEFAULT 0 NOT NULL
  VouchersCount float DEFAULT 0 NOT NULL
  TransfersCount float DEFAULT 0 NOT NULL
  Tender1Count float DEFAULT 0 NOT NULL
  Tender2Count float DEFAULT 0 NOT NULL
  Tender3Count float DEFAULT 0 NOT NULL
  Tender4Count float DEFAULT 0 NOT NULL
  TenderCode1 nvarchar(20)
  TenderCode2 nvarchar(20)
  TenderCode3 nvarchar(20)
  TenderCode4 nvarchar(20)
  Pickups float DEFAULT 0 NOT NULL
  Payouts float DEFAULT 0 NOT NULL
  LastCashUpdate nvarchar(10)
  LastCashUpTime nvarchar(8)
  LastTxTp nvarchar(6)
  LastDocNo nvarchar(15)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  TillMessage nvarchar(200)
  SealNo nvarchar(20)
  SealSecurity nvarchar(20)
  DefaultFloat float DEFAULT 0 NOT NULL
  VoidCount int DEFAULT 0 NOT NULL
  RoundingUP float DEFAULT 0 NOT NULL
  RoundingDown float DEFAULT 0 NOT NULL
  CashCountGross float DEFAULT 0 NOT NULL
  UnlockKey nvarchar(20)
  ReliefTill nvarchar(10)
  TenderForm1 nvarchar(2)
  TenderForm2 nvarchar(2)
  TenderForm3 nvarchar(2)
  TenderForm4 nvarchar(2)
  ManDiscount float DEFAULT 0 NOT NULL
  ManTotal float DEFAULT 0 NOT NULL
  ReturnTill nvarchar(1)
  ReturnVouchers nvarchar(1)
  AdminTill nvarchar(1)
  UnderOver float DEFAULT 0 NOT NULL
  SysLock nvarchar(1)
  DefaultName nvarchar(30)
  ParkSalesOnly nvarchar(1)
  ParkSalesMaxLimit float DEFAULT 0 NOT NULL
  ExpressTill nvarchar(1)
  ExpressStatus nvarchar(1)
  TellerTill nvarchar(1)
  ExpressCallTime int DEFAULT 0 NOT NULL
  ExpressCallTill nvarchar(5)
  Wallets float DEFAULT 0 NOT NULL
  WalletsCount float DEFAULT 0 NOT NULL
  WalletKey nvarchar(20)
  WalletPIN nvarchar(20)
  COFTillNo nvarchar(5)
  CashDevice nvarchar(2)
  DateOpen nvarchar(10)
  TimeOpen nvarchar(8)
  DateClose nvarchar(10)
  TimeClose nvarchar(8)
  BioID int DEFAULT 0 NOT NULL
list POSTillHistory
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  CashierID nvarchar(20)
  CashUpDate nvarchar(10)
  CashUpNo int DEFAULT 0 NOT NULL
  Name nvarchar(30)
  OpenFloat float DEFAULT 0 NOT NULL
  CloseFloat float DEFAULT 0 NOT NULL
  Cash float DEFAULT 0 NOT NULL
  Cheques float DEFAULT 0 NOT NULL
  CreditCards float DEFAULT 0 NOT NULL
  Vouchers float DEFAULT 0 NOT NULL
  Transfers float DEFAULT 0 NOT NULL
  TenderAmount1 float DEFAULT 0 NOT NULL
  TenderAmount2 float DEFAULT 0 NOT NULL
  TenderAmount3 float DEFAULT 0 NOT NULL
  TenderAmount4 float DEFAULT 0 NOT NULL
  CashCount float DEFAULT 0 NOT NULL
  ChequesCount float DEFAULT 0 NOT NULL
  CreditCardsCount float DEFAULT 0 NOT NULL
  VouchersCount float DEFAULT 0 NOT NULL
  TransfersCount float DEFAULT 0 NOT NULL
  Tender1Count float DEFAULT 0 NOT NULL
  Tender2Count float DEFAULT 0 NOT NULL
  Tender3Count float DEFAULT 0 NOT NULL
  Tender4Count float DEFAULT 0 NOT NULL
  TenderCode1 nvarchar(20)
  TenderCode2 nvarchar(20)
  TenderCode3 nvarchar(20)
  TenderCode4 nvarchar(20)
  Pickups float DEFAULT 0 NOT NULL
  Payouts float DEFAULT 0 NOT NULL
  OverUnder float DEFAULT 0 NOT NULL
  LastCashUpDate nvarchar(10)
  LastCashUpTime nvarchar(8)
  LastTxTp nvarchar(6)
  LastDocNo nvarchar(15)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  TillMessage nvarchar(200)
  SealNo nvarchar(20)
  SealSecurity nvarchar(20)
  DefaultFloat float DEFAULT 0 NOT NULL
  VoidCount int DEFAULT 0 NOT NULL
  RoundingUP float DEFAULT 0 NOT NULL
  RoundingDown float DEFAULT 0 NOT NULL
  CashCountGross float DEFAULT 0 NOT NULL
  TenderForm1 nvarchar(2)
  TenderForm2 nvarchar(2)
  TenderForm3 nvarchar(2)
  TenderForm4 nvarchar(2)
  ManDiscount float DEFAULT 0 NOT NULL
  ManTotal float DEFAULT 0 NOT NULL
  ReturnTill nvarchar(1)
  ReturnVouchers nvarchar(1)
  DepositSlipNo nvarchar(20)
  DepositDate nvarchar(10)
  DepositTime nvarchar(10)
  ReliefTill nvarchar(1)
  AdminTill nvarchar(1)
  SysLock nvarchar(1)
  DefaultName nvarchar(30)
  ParkSalesOnly nvarchar(1)
  ParkSalesMaxLimit float DEFAULT 0 NOT NULL
  ExpressTill nvarchar(1)
  ExpressStatus nvarchar(1)
  TellerTill nvarchar(1)
  ExpressCallTime int DEFAULT 0 NOT NULL
  ExpressCallTill nvarchar(5)
  Wallets float DEFAULT 0 NOT NULL
  WalletsCount float DEFAULT 0 NOT NULL
  COFTillNo nvarchar(5)
  CashDevice nvarchar(2)
  DateOpen nvarchar(10)
  TimeOpen nvarchar(8)
  DateClose nvarchar(10)
  TimeClose nvarchar(8)
list POSPayOuts
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  CashupNo int DEFAULT 0 NOT NULL
  DocNo nvarchar(20)
  TxTp nvarchar(6)
  PayoutCode nvarchar(10)
  PayDate nvarchar(10)
  Paytime nvarchar(8)
  Payee nvarchar(50)
  Details nvarchar(50)
  Reference nvarchar(20)
  Supervisor nvarchar(10)
  Amount float DEFAULT 0 NOT NULL
  VATAmount float DEFAULT 0 NOT NULL
  GLAcNo nvarchar(10)
  SAPGLAcNo nvarchar(20)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list POSTillPickUps
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  CashupNo int DEFAULT 0 NOT NULL
  PickUpDate nvarchar(10)
  PickUpTime nvarchar(8)
  Cash float DEFAULT 0 NOT NULL
  Cheques float DEFAULT 0 NOT NULL
  CreditCards float DEFAULT 0 NOT NULL
  Vouchers float DEFAULT 0 NOT NULL
  Transfers float DEFAULT 0 NOT NULL
  TenderAmount1 float DEFAULT 0 NOT NULL
  TenderAmount2 float DEFAULT 0 NOT NULL
  TenderAmount3 float DEFAULT 0 NOT NULL
  TenderAmount4 float DEFAULT 0 NOT NULL
  CashOfficeTill nvarchar(5)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  COFtillNo nvarchar(5)
  PickupNotes float DEFAULT 0 NOT NULL
  PickupCoins float DEFAULT 0 NOT NULL
  Wallets float DEFAULT 0 NOT NULL
  CountNo int DEFAULT 0 NOT NULL
list POSTillPickUpCount
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  CashupNo int DEFAULT 0 NOT NULL
  PickUpDate nvarchar(10)
  PickUpTime nvarchar(8)
  CoinCode nvarchar(5)
  Description nvarchar(20)
  CoinCount float DEFAULT 0 NOT NULL
  Amount float DEFAULT 0 NOT NULL
  CoinType nvarchar(1)
  CoinValue float DEFAULT 0 NOT NULL
list POSTillAudit
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  FunctionCode nvarchar(2)
  Details nvarchar(50)
  UnlockKey nvarchar(20)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list POSTillCount
  CO nvarchar(10)
  Branch nvarchar(10)
  TillNo nvarchar(5)
  CashUpDate nvarchar(10)
  CashUpNo int DEFAULT 0 NOT NULL
  CoinCode nvarchar(5)
  CoinCount float DEFAULT 0 NOT NULL
  Description nvarchar(20)
list POSVoidsHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  TillNo nvarchar(5)
  DocNo nvarchar(15)
  Account nvarchar(10)
  TranDate nvarchar(10)
  TranTime nvarchar(8)
  TotalVAT float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  VoidType nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list POSVoidsDet
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  TillNo nvarchar(5)
  DocNo nvarchar(15)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Quantity float DEFAULT 0 NOT NULL
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  LineVAT float DEFAULT 0 NOT NULL
  LineTotalExcl float DEFAULT 0 NOT NULL
  LineTotalIncl float DEFAULT 0 NOT NULL
  VoidType nvarchar(1)
list POSVouchers
  CO nvarchar(10)
  VoucherBranch nvarchar(10)
  VoucherNo nvarchar(20)
  VoucherType nvarchar(1)
  DateCreated nvarchar(10)
  VoucherExpDate nvarchar(10)
  Amount float DEFAULT 0 NOT NULL
  VAT float DEFAULT 0 NOT NULL
  VoucherTxTp nvarchar(6)
  Status nvarchar(1)
  DocTxTp nvarchar(6)
  DocNo nvarchar(15)
  TillNo nvarchar(5)
  Account nvarchar(10)
  Name nvarchar(50)
  Address1 nvarchar(40)
  Address2 nvarchar(40)
  Address3 nvarchar(40)
  Address4 nvarchar(40)
  Phone nvarchar(20)
  IDNo nvarchar(20)
  Description nvarchar(50)
  PaidDate nvarchar(10)
  PaidTillNo nvarchar(5)
  PaidTxTp nvarchar(6)
  PaidDocNo nvarchar(15)
  Cashed nvarchar(1)
  BaseBranch nvarchar(10)
  BaseVoucherNo nvarchar(20)
  BaseVoucherAmnt float DEFAULT 0 NOT NULL
  TargetBranch nvarchar(10)
  TargetVoucherNo nvarchar(20)
  TargetVoucherAmnt float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  VoucherKey nvarchar(20)
  PensionNo nvarchar(1)
  ExternalNo nvarchar(1)
  HandlingFee float DEFAULT 0 NOT NULL
  RetnCounterNo nvarchar(25)
  OrigInvoiceNo nvarchar(25)
  PickUpDate nvarchar(10)
  PickUpTime nvarchar(8)
  CashupNo int DEFAULT 0 NOT NULL
  PickupTill nvarchar(10)
  EmptiesVerified nvarchar(30)
  ReferenceNo nvarchar(30)
  EMail nvarchar(100)
  OrderNo int DEFAULT 0 NOT NULL
  BufferPeriod int DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYAmount float DEFAULT 0 NOT NULL
list POSCashiers
  CO nvarchar(10)
  Branch nvarchar(10)
  EmplNo nvarchar(20)
  Name nvarchar(50)
  Status nvarchar(1)
  DefUserGroup nvarchar(10)
  IDNumber nvarchar(20)
list POSCashGuardLog
  CO nvarchar(10)
  Branch nvarchar(10)
  DeviceID nvarchar(10)
  TranDate nvarchar(10)
  TranTime nvarchar(8)
  TranType nvarchar(1)
  TxTp nvarchar(6)
  DocNo nvarchar(25)
  Amount float DEFAULT 0 NOT NULL
list POSVIPCategory
  CO nvarchar(10)
  VIPCatCode nvarchar(10)
  Description nvarchar(50)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list POSVIPDocs
  CO nvarchar(10)
  VIPNo int DEFAULT 0 NOT NULL
  SourceBranch nvarchar(10)
  TxTp nvarchar(6)
  DocNo nvarchar(15)
  TranDate nvarchar(10)
  TotCostExcl float DEFAULT 0 NOT NULL
  TotCostIncl float DEFAULT 0 NOT NULL
  DocTotalExcl float DEFAULT 0 NOT NULL
  DocTotalIncl float DEFAULT 0 NOT NULL
  Profit float DEFAULT 0 NOT NULL
  GP float DEFAULT 0 NOT NULL
  HouseExcl float DEFAULT 0 NOT NULL
  HouseIncl float DEFAULT 0 NOT NULL
  HouseCostExcl float DEFAULT 0 NOT NULL
  HouseCostIncl float DEFAULT 0 NOT NULL
  HouseProfit float DEFAULT 0 NOT NULL
  HouseGP float DEFAULT 0 NOT NULL
  Points int DEFAULT 0 NOT NULL
list POSVIPMembers
  CO nvarchar(10)
  VIPNo int DEFAULT 0 NOT NULL
  SourceBranch nvarchar(10)
  VIPCardNo nvarchar(30)
  Name nvarchar(100)
  Title nvarchar(10)
  Address1 nvarchar(50)
  Address2 nvarchar(50)
  Address3 nvarchar(50)
  Address4 nvarchar(50)
  PostCode nvarchar(10)
  CellNo nvarchar(20)
  Telephone nvarchar(20)
  EMail nvarchar(100)
  DateJoined nvarchar(10)
  BirthDate nvarchar(10)
  IDNo nvarchar(30)
  Gender nvarchar(1)
  Status nvarchar(1)
  VIPCatCode nvarchar(10)
  VIPPackCode nvarchar(10)
  VIPGradeCode nvarchar(10)
  DEBAccount nvarchar(10)
  VendorCardNo nvarchar(30)
  Area nvarchar(50)
  Suburb nvarchar(100)
  MemberPswd nvarchar(10)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list POSVIPMemCats
  CO nvarchar(10)
  VIPNo int DEFAULT 0 NOT NULL
  VIPCatCode nvarchar(10)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list POSVIPTxan
  CO nvarchar(10)
  SourceBranch nvarchar(10)
  VIPNo int DEFAULT 0 NOT NULL
  TranDate nvarchar(10)
  TxTp nvarchar(6)
  Details nvarchar(100)
  DocNo nvarchar(20)
  Reference nvarchar(50)
  DrCr nvarchar(1)
  Points int DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
step 7
again ImportHeader
again ImportDetails
list DOCSignatures
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  DocNo nvarchar(15)
  Account nvarchar(10)
  SourceBranch nvarchar(10)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  SignImage image NULL
step 8
list TempDOCSignatures
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  DocNo nvarchar(15)
  Account nvarchar(10)
  SourceBranch nvarchar(10)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  SignImage image NULL
list TempGLGSplits
  CO nvarchar(10)
  GLSplitNo int DEFAULT 0 NOT NULL
  GLAccNo int DEFAULT 0 NOT NULL
  GLSubAccNo int DEFAULT 0 NOT NULL
  GLAccDesc nvarchar(50)
  VATAmount float DEFAULT 0 NOT NULL
  Amount float DEFAULT 0 NOT NULL
  SourceBranch nvarchar(10)
  Details nvarchar(100)
list TempGRVDBinBox
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  BoxNo int DEFAULT 0 NOT NULL
  BoxLabel nvarchar(50)
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  WH nvarchar(5)
  BinLoc nvarchar(20)
  BinType nvarchar(1)
  BinQty float DEFAULT 0 NOT NULL
  BinDate nvarchar(10)
  BinTime nvarchar(8)
  BinUser nvarchar(10)
  BinMacID nvarchar(25)
  BinStatus nvarchar(1)
list TempGRVDBoxes
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  BoxNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Quantity float DEFAULT 0 NOT NULL
  WH nvarchar(5)
  BoxStatus nvarchar(1)
  BinLoc nvarchar(20)
  BinDate nvarchar(10)
  BinTime nvarchar(8)
  BinUser nvarchar(10)
  BinMacID nvarchar(25)
list TempGRVDClm
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  SuppCode nvarchar(25)
  BarCode nvarchar(25)
  ClaimCode nvarchar(10)
  ClaimDesc nvarchar(50)
  Quantity float DEFAULT 0 NOT NULL
  Price float DEFAULT 0 NOT NULL
  Price1 float DEFAULT 0 NOT NULL
  Price2 float DEFAULT 0 NOT NULL
  NetPrice float DEFAULT 0 NOT NULL
  Discount float DEFAULT 0 NOT NULL
  Total float DEFAULT 0 NOT NULL
  TaxAmount float DEFAULT 0 NOT NULL
  TaxRate float DEFAULT 0 NOT NULL
  GLAccNo int DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
  Units int DEFAULT 0 NOT NULL
  LinkQty float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYPrice float DEFAULT 0 NOT NULL
  CCYPrice1 float DEFAULT 0 NOT NULL
  CCYPrice2 float DEFAULT 0 NOT NULL
  CCYTotal float DEFAULT 0 NOT NULL
  CCYTotalExcl float DEFAULT 0 NOT NULL
  CCYTotalIncl float DEFAULT 0 NOT NULL
  CCYTotalVAT float DEFAULT 0 NOT NULL
list TempGRVDDisc
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  SeqNo int DEFAULT 0 NOT NULL
  Code nvarchar(10)
  Description nvarchar(50)
  DiscMethod nvarchar(1)
  DiscType nvarchar(1)
  Discount float DEFAULT 0 NOT NULL
  DiscValue float DEFAULT 0 NOT NULL
  RecvPrice float DEFAULT 0 NOT NULL
  Costed nvarchar(1)
  GLAccNo int DEFAULT 0 NOT NULL
  GLSubAccNo int DEFAULT 0 NOT NULL
  DiscountExcl float DEFAULT 0 NOT NULL
  DiscountIncl float DEFAULT 0 NOT NULL
  DiscountVAT float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYTotal float DEFAULT 0 NOT NULL
list TempGRVDetl
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  StockType nvarchar(1)
  Status nvarchar(1)
  ScaleItem nvarchar(1)
  ScaleType nvarchar(1)
  WH nvarchar(5)
  RecvQty float DEFAULT 0 NOT NULL
  RecvFreeQty float DEFAULT 0 NOT NULL
  RecvPrice float DEFAULT 0 NOT NULL
  RecvDiscount float DEFAULT 0 NOT NULL
  RecvTotal float DEFAULT 0 NOT NULL
  RecvTax float DEFAULT 0 NOT NULL
  RecvNetUnit float DEFAULT 0 NOT NULL
  RecvNNet float DEFAULT 0 NOT NULL
  RecvWeight float DEFAULT 0 NOT NULL
  RecvCases int DEFAULT 0 NOT NULL
  RecvTaxCode nvarchar(2)
  RecvTotalIncl float DEFAULT 0 NOT NULL
  RecvDocCharges float DEFAULT 0 NOT NULL
  RecvDocDisc float DEFAULT 0 NOT NULL
  RecvCCYPrice float DEFAULT 0 NOT NULL
  RecvCCYDiscount float DEFAULT 0 NOT NULL
  RecvCCYTotalExcl float DEFAULT 0 NOT NULL
  RecvCCYTax float DEFAULT 0 NOT NULL
  RecvCCYTotalIncl float DEFAULT 0 NOT NULL
  TaxRate float DEFAULT 0 NOT NULL
  Units float DEFAULT 0 NOT NULL
  PackSize nvarchar(10)
  SuppCode nvarchar(25)
  BarCode nvarchar(25)
  OrderQty float DEFAULT 0 NOT NULL
  OrderFreeQty float DEFAULT 0 NOT NULL
  OrderPrice float DEFAULT 0 NOT NULL
  InvQty float DEFAULT 0 NOT NULL
  InvFreeQty float DEFAULT 0 NOT NULL
  InvPrice float DEFAULT 0 NOT NULL
  InvTotal float DEFAULT 0 NOT NULL
  InvDiscount float DEFAULT 0 NOT NULL
  InvTax float DEFAULT 0 NOT NULL
  InvWeight float DEFAULT 0 NOT NULL
  InvCases int DEFAULT 0 NOT NULL
  InvCCYPrice float DEFAULT 0 NOT NULL
  InvCCYDiscount float DEFAULT 0 NOT NULL
  InvCCYTotalExcl float DEFAULT 0 NOT NULL
  InvCCYTax float DEFAULT 0 NOT NULL
  InvCCYTotalIncl float DEFAULT 0 NOT NULL
  TileItem nvarchar(1)
  TileBatchTrack nvarchar(1)
  FabricItem nvarchar(1)
  RollCnt int DEFAULT 0 NOT NULL
  SQMbox float DEFAULT 0 NOT NULL
  Cases float DEFAULT 0 NOT NULL
  ForeignCCY nvarchar(10)
  Rate float DEFAULT 0 NOT NULL
  RebateCost float DEFAULT 0 NOT NULL
  RebateNCost float DEFAULT 0 NOT NULL
  InputRTotal nvarchar(1)
  InputITotal nvarchar(1)
  LinkQty float DEFAULT 0 NOT NULL
  LinkCodeNetCost float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  BaseType nvarchar(10)
  BaseRef nvarchar(20)
  BaseLine int DEFAULT 0 NOT NULL
  AP int DEFAULT 0 NOT NULL
  GRVDate nvarchar(10)
  TaxIndicator nvarchar(1)
  ReturnLine nvarchar(1)
  InvLinkQty float DEFAULT 0 NOT NULL
  RecvFreeLinkQty float DEFAULT 0 NOT NULL
  InvFreeLinkQty float DEFAULT 0 NOT NULL
  DocCharges float DEFAULT 0 NOT NULL
  DocDiscounts float DEFAULT 0 NOT NULL
  SerialTrack nvarchar(1)
  VirtualCard nvarchar(1)
  DocTallyExcl float DEFAULT 0 NOT NULL
  DocTallyIncl float DEFAULT 0 NOT NULL
  LineTallyExcl float DEFAULT 0 NOT NULL
  LineTallyIncl float DEFAULT 0 NOT NULL
  TonnageRebCosted float DEFAULT 0 NOT NULL
  TonnageRebNonCosted float DEFAULT 0 NOT NULL
  ReturnReason nvarchar(250)
  CostDecimal int DEFAULT 0 NOT NULL
  QtyDecimal int DEFAULT 0 NOT NULL
  OrderNo int DEFAULT 0 NOT NULL
  OrderLineNo int DEFAULT 0 NOT NULL
  OrderLineRecID int DEFAULT 0 NOT NULL
  SizeItem nvarchar(1)
list TempGRVDPrice
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  PriceCode nvarchar(10)
  Description nvarchar(50)
  FreeItem nvarchar(1)
  UpdateVariants nvarchar(1)
  Excl float DEFAULT 0 NOT NULL
  Incl float DEFAULT 0 NOT NULL
  OldExcl float DEFAULT 0 NOT NULL
  OldIncl float DEFAULT 0 NOT NULL
  MUP float DEFAULT 0 NOT NULL
  GP float DEFAULT 0 NOT NULL
  OldMUP float DEFAULT 0 NOT NULL
  OldGP float DEFAULT 0 NOT NULL
list TempGRVDReb
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  SequenceNo int DEFAULT 0 NOT NULL
  RebateNo int DEFAULT 0 NOT NULL
  RebateCode nvarchar(10)
  Description nvarchar(50)
  RebatePerc float DEFAULT 0 NOT NULL
  RebateValue float DEFAULT 0 NOT NULL
  Rebate float DEFAULT 0 NOT NULL
  Quantity float DEFAULT 0 NOT NULL
  RebateTotal float DEFAULT 0 NOT NULL
  RebateVAT float DEFAULT 0 NOT NULL
  ClaimMethod nvarchar(1)
  ClaimFreq nvarchar(1)
  Costed nvarchar(1)
  Settlement nvarchar(1)
  ProfitCalc nvarchar(1)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(25)
  Units int DEFAULT 0 NOT NULL
  LinkQty float DEFAULT 0 NOT NULL
  CostedToRebate nvarchar(1)
  BuyGroupAcc nvarchar(10)
list TempGRVDScan
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Units int DEFAULT 0 NOT NULL
  PackSize nvarchar(10)
  ScanCode nvarchar(25)
  ScanQty float DEFAULT 0 NOT NULL
  OrdQty float DEFAULT 0 NOT NULL
  InvQty float DEFAULT 0 NOT NULL
  Notes nvarchar(250)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list TempGRVDSer
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  SerialNo nvarchar(25)
  RecvDate nvarchar(10)
  Period int DEFAULT 0 NOT NULL
  ExpireDate nvarchar(10)
list TempGRVDTally
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  ClaimCode nvarchar(10)
  Description nvarchar(50)
  ValueType nvarchar(1)
  Value float DEFAULT 0 NOT NULL
  ClaimAmountExcl float DEFAULT 0 NOT NULL
  ClaimAmountIncl float DEFAULT 0 NOT NULL
  ClaimNo int DEFAULT 0 NOT NULL
list TempGRVDSizes
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Seq int DEFAULT 0 NOT NULL
  SizeCode nvarchar(20)
  Quantity float DEFAULT 0 NOT NULL
  CostExcl float DEFAULT 0 NOT NULL
  CostIncl float DEFAULT 0 NOT NULL
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
list TempGRVHChg
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  CHGDesc nvarchar(50)
  CHGType nvarchar(1)
  CHGValue float DEFAULT 0 NOT NULL
  CHGTotal float DEFAULT 0 NOT NULL
  ChgVAT float DEFAULT 0 NOT NULL
  CHGIncl float DEFAULT 0 NOT NULL
  Costed nvarchar(1)
  GLAccNo int DEFAULT 0 NOT NULL
  Supplier nvarchar(20)
  SubAccount nvarchar(20)
  ChgCode nvarchar(10)
  VATCode nvarchar(2)
  VATRate float DEFAULT 0 NOT NULL
  GLSubAccNo int DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYTotal float DEFAULT 0 NOT NULL
list TempGRVHDisc
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  SeqNo int DEFAULT 0 NOT NULL
  Code nvarchar(10)
  Description nvarchar(50)
  DiscMethod nvarchar(1)
  DiscType nvarchar(1)
  DiscValue float DEFAULT 0 NOT NULL
  Discount float DEFAULT 0 NOT NULL
  DiscountVAT float DEFAULT 0 NOT NULL
  DiscountIncl float DEFAULT 0 NOT NULL
  GLAccNo int DEFAULT 0 NOT NULL
  Costed nvarchar(1)
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYTotal float DEFAULT 0 NOT NULL
list TempGRVHead
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  GRVDate nvarchar(10)
  DocNo nvarchar(20)
  DocDate nvarchar(10)
  DocType nvarchar(1)
  DocReference nvarchar(20)
  DocTotalIncl float DEFAULT 0 NOT NULL
  DocTotalExcl float DEFAULT 0 NOT NULL
  DocTax float DEFAULT 0 NOT NULL
  GRVTotalExcl float DEFAULT 0 NOT NULL
  GRVTotalIncl float DEFAULT 0 NOT NULL
  GRVTax float DEFAULT 0 NOT NULL
  GRVDiscount float DEFAULT 0 NOT NULL
  GRVTallyExcl float DEFAULT 0 NOT NULL
  GRVTallyIncl float DEFAULT 0 NOT NULL
  GRVReturnsExcl float DEFAULT 0 NOT NULL
  GRVReturnsVAT float DEFAULT 0 NOT NULL
  CreditorPost nvarchar(1)
  TaxIndicator nvarchar(1)
  Currency nvarchar(10)
  Tonnage float DEFAULT 0 NOT NULL
  TonnageRebExcl float DEFAULT 0 NOT NULL
  TonnageRebIncl float DEFAULT 0 NOT NULL
  Rate float DEFAULT 0 NOT NULL
  OrderNo int DEFAULT 0 NOT NULL
  WH nvarchar(10)
  Driver nvarchar(30)
  TruckRegNo nvarchar(20)
  GRVBookNo int DEFAULT 0 NOT NULL
  GRVStatus nvarchar(1)
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYDocTotal float DEFAULT 0 NOT NULL
  CCYDocTax float DEFAULT 0 NOT NULL
  CreateDate nvarchar(10)
  CreateTime nvarchar(8)
  CreateUser nvarchar(10)
  CreateMacID nvarchar(20)
  AuthUser nvarchar(10)
  AuthDate nvarchar(10)
  AuthTime nvarchar(8)
  AuthMacID nvarchar(20)
  INVTotal float DEFAULT 0 NOT NULL
  INVTax float DEFAULT 0 NOT NULL
  SAPDocNo nvarchar(20)
  PostDate nvarchar(10)
  DueDate nvarchar(10)
  InvDate nvarchar(10)
  AP int DEFAULT 0 NOT NULL
  DetailLines int DEFAULT 0 NOT NULL
  Version nvarchar(20)
  InUse nvarchar(30)
  FreeStockGRV nvarchar(1)
  InterCO nvarchar(1)
list TempGRVHSupp
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  Supplier nvarchar(10)
  Name nvarchar(50)
  DocNo nvarchar(20)
  DocTotalIncl float DEFAULT 0 NOT NULL
  DocTotalExcl float DEFAULT 0 NOT NULL
  DocTax float DEFAULT 0 NOT NULL
  ClaimReason nvarchar(10)
  ClaimTotal float DEFAULT 0 NOT NULL
  Transporter nvarchar(1)
  VATCode nvarchar(2)
  VATRate float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYDocTax float DEFAULT 0 NOT NULL
  CCYTotal float DEFAULT 0 NOT NULL
list TempGRVHTally
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  ClaimCode nvarchar(10)
  Description nvarchar(50)
  ValueType nvarchar(1)
  Value float DEFAULT 0 NOT NULL
  ClaimAmountExcl float DEFAULT 0 NOT NULL
  ClaimAmountIncl float DEFAULT 0 NOT NULL
  ClaimNo int DEFAULT 0 NOT NULL
list TempGRVHPOrd
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(20)
  TxTp nvarchar(6)
  GRVNo int DEFAULT 0 NOT NULL
  OrderNo int DEFAULT 0 NOT NULL
  Imported nvarchar(1)
list TempPurOrdDet
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  Quantity float DEFAULT 0 NOT NULL
  FreeQty float DEFAULT 0 NOT NULL
  RecvQty float DEFAULT 0 NOT NULL
  BalQty float DEFAULT 0 NOT NULL
  Price float DEFAULT 0 NOT NULL
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  Discount float DEFAULT 0 NOT NULL
  VAT float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  VATIndicator nvarchar(1)
  FreeStockInd nvarchar(1)
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
  AvgCostExcl float DEFAULT 0 NOT NULL
  AvgCostIncl float DEFAULT 0 NOT NULL
  BuyCostExcl float DEFAULT 0 NOT NULL
  BuyCostIncl float DEFAULT 0 NOT NULL
  ListCostExcl float DEFAULT 0 NOT NULL
  ListCostIncl float DEFAULT 0 NOT NULL
  GRVQuantity float DEFAULT 0 NOT NULL
  GRVCostExcl float DEFAULT 0 NOT NULL
  GRVCostIncl float DEFAULT 0 NOT NULL
  TotalUnits float DEFAULT 0 NOT NULL
  TotalCases float DEFAULT 0 NOT NULL
  TotalPalettes float DEFAULT 0 NOT NULL
  TotalWeight float DEFAULT 0 NOT NULL
  Dimension float DEFAULT 0 NOT NULL
  SerialTrack nvarchar(1)
  SizeItem nvarchar(1)
  Barcode nvarchar(25)
  SuppCode nvarchar(50)
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  LineNo int DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
  VATRate float DEFAULT 0 NOT NULL
  SuggExcl float DEFAULT 0 NOT NULL
  SuggIncl float DEFAULT 0 NOT NULL
  BalanceQty float DEFAULT 0 NOT NULL
  WH nvarchar(5)
  RecFreeQty float DEFAULT 0 NOT NULL
  BalFreeQty float DEFAULT 0 NOT NULL
  Units int DEFAULT 0 NOT NULL
  LinkQty float DEFAULT 0 NOT NULL
  LinkFreeQty float DEFAULT 0 NOT NULL
  LinkRecvQty float DEFAULT 0 NOT NULL
  LinkBalQty float DEFAULT 0 NOT NULL
  LinkRecvFreeQty float DEFAULT 0 NOT NULL
  LinkBalFreeQty float DEFAULT 0 NOT NULL
  DocClaimExcl float DEFAULT 0 NOT NULL
  DocClaimIncl float DEFAULT 0 NOT NULL
  LineClaimExcl float DEFAULT 0 NOT NULL
  LineClaimIncl float DEFAULT 0 NOT NULL
  ScanQty float DEFAULT 0 NOT NULL
  ScanLinkQty float DEFAULT 0 NOT NULL
  Onhand float DEFAULT 0 NOT NULL
  BackOrders float DEFAULT 0 NOT NULL
  Supplier nvarchar(10)
  MinQty float DEFAULT 0 NOT NULL
  MaxQty float DEFAULT 0 NOT NULL
  PurCardRule nvarchar(1)
  QtyDecimal int DEFAULT 0 NOT NULL
  CostDecimal int DEFAULT 0 NOT NULL
  SellDecimal int DEFAULT 0 NOT NULL
  Periods int DEFAULT 0 NOT NULL
  PeriodDays int DEFAULT 0 NOT NULL
  PeriodOrder int DEFAULT 0 NOT NULL
  PeriodAvgCalcInd nvarchar(1)
  Period1 float DEFAULT 0 NOT NULL
  Period2 float DEFAULT 0 NOT NULL
  Period3 float DEFAULT 0 NOT NULL
  Period4 float DEFAULT 0 NOT NULL
  Period5 float DEFAULT 0 NOT NULL
  Period6 float DEFAULT 0 NOT NULL
  Period7 float DEFAULT 0 NOT NULL
  Period8 float DEFAULT 0 NOT NULL
  Period9 float DEFAULT 0 NOT NULL
  Period10 float DEFAULT 0 NOT NULL
  Period11 float DEFAULT 0 NOT NULL
  Period12 float DEFAULT 0 NOT NULL
  PeriodDays1 int DEFAULT 0 NOT NULL
  PeriodDays2 int DEFAULT 0 NOT NULL
  PeriodDays3 int DEFAULT 0 NOT NULL
  PeriodDays4 int DEFAULT 0 NOT NULL
  PeriodDays5 int DEFAULT 0 NOT NULL
  TileItem nvarchar(1)
  SqmBox float DEFAULT 0 NOT NULL
  TileSize nvarchar(20)
  TileGrade nvarchar(20)
  NoOfBox int DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYTotalExcl float DEFAULT 0 NOT NULL
  CCYTotalIncl float DEFAULT 0 NOT NULL
  CCYTotalVAT float DEFAULT 0 NOT NULL
list TempPurOrdDetClaim
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  ClaimCode nvarchar(10)
  ClaimDesc nvarchar(50)
  ApplyToCost nvarchar(1)
  AmountExcl float DEFAULT 0 NOT NULL
  AmountIncl float DEFAULT 0 NOT NULL
  TotalAmountExcl float DEFAULT 0 NOT NULL
  TotalAmountIncl float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYTotalExcl float DEFAULT 0 NOT NULL
  CCYTotalIncl float DEFAULT 0 NOT NULL
  CCYTotalVAT float DEFAULT 0 NOT NULL
  DealNo int DEFAULT 0 NOT NULL
list TempPurOrdDetDis
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  LineNo int DEFAULT 0 NOT NULL
  SequenceNo int DEFAULT 0 NOT NULL
  DiscountCode nvarchar(10)
  Description nvarchar(50)
  DiscountMethod nvarchar(1)
  DiscountType nvarchar(1)
  Costed nvarchar(1)
  DiscValue float DEFAULT 0 NOT NULL
  Discount float DEFAULT 0 NOT NULL
  DiscountExcl float DEFAULT 0 NOT NULL
  DiscountIncl float DEFAULT 0 NOT NULL
  FreeStockCode nvarchar(25)
  FreeLinkCode nvarchar(25)
  FreeDescription1 nvarchar(150)
  FreeDescription2 nvarchar(150)
  FreeQuantity float DEFAULT 0 NOT NULL
  FreePerQty float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYDiscExcl float DEFAULT 0 NOT NULL
  CCYDiscIncl float DEFAULT 0 NOT NULL
  CCYDiscount float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list TempPurOrdDetPrice
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  PriceCode nvarchar(10)
  Description nvarchar(50)
  UpdateVariants nvarchar(1)
  Units int DEFAULT 0 NOT NULL
  Excl float DEFAULT 0 NOT NULL
  Incl float DEFAULT 0 NOT NULL
  MUP float DEFAULT 0 NOT NULL
  GP float DEFAULT 0 NOT NULL
  OldExcl float DEFAULT 0 NOT NULL
  OldIncl float DEFAULT 0 NOT NULL
  OldMUP float DEFAULT 0 NOT NULL
  OldGP float DEFAULT 0 NOT NULL
list TempPurOrdDetSizes
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Seq int DEFAULT 0 NOT NULL
  SizeCode nvarchar(20)
  Quantity float DEFAULT 0 NOT NULL
  CostExcl float DEFAULT 0 NOT NULL
  CostIncl float DEFAULT 0 NOT NULL
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
list TempPurOrdHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  OrderDate nvarchar(10)
  DeliveryDate nvarchar(10)
  DeliveryTime nvarchar(8)
  Name nvarchar(50)
  Address1 nvarchar(40)
  Address2 nvarchar(40)
  Address3 nvarchar(40)
  Address4 nvarchar(40)
  PostalCode nvarchar(4)
  Telephone nvarchar(40)
  Fax nvarchar(40)
  Email nvarchar(60)
  Contact nvarchar(30)
  Buyer nvarchar(20)
  TermCode nvarchar(1)
  Reference nvarchar(30)
  OrdCardNo int DEFAULT 0 NOT NULL
  GRVNo int DEFAULT 0 NOT NULL
  Status nvarchar(1)
  VATIndicator nvarchar(1)
  TotalCases float DEFAULT 0 NOT NULL
  TotalPallettes float DEFAULT 0 NOT NULL
  TotalWeight float DEFAULT 0 NOT NULL
  TotalDiscount float DEFAULT 0 NOT NULL
  TotalDimension float DEFAULT 0 NOT NULL
  TotalVAT float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  Notes ntext NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  SuggOrdExcl float DEFAULT 0 NOT NULL
  SuggOrdIncl float DEFAULT 0 NOT NULL
  WH nvarchar(5)
  CommMethod nvarchar(1)
  PurCardRule nvarchar(1)
  Approved nvarchar(1)
  ApproveDate nvarchar(10)
  ApprovedUser nvarchar(20)
  ApprocedUser nvarchar(20)
  PaymentDate nvarchar(10)
  DueOverride nvarchar(1)
  DetailLines int DEFAULT 0 NOT NULL
  ExtendedTerms nvarchar(1)
  ExtendedDays int DEFAULT 0 NOT NULL
  ExtendedDate nvarchar(10)
  DestCO nvarchar(10)
  DestBranch nvarchar(10)
  DEBAccount nvarchar(20)
  Indicators nvarchar(20)
  BaseType nvarchar(6)
  BaseRef nvarchar(20)
  SuppAcc nvarchar(20)
  Version nvarchar(20)
  Inuse nvarchar(30)
  DoctallyExcl float DEFAULT 0 NOT NULL
  DoctallyIncl float DEFAULT 0 NOT NULL
  DEBRefAccount nvarchar(20)
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYTotalExcl float DEFAULT 0 NOT NULL
  CCYTotalIncl float DEFAULT 0 NOT NULL
  CCYTotalVAT float DEFAULT 0 NOT NULL
list TempPurOrdHdrRule
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  Supplier nvarchar(10)
  PurCardRule nvarchar(1)
  UseCost nvarchar(1)
  IgnoreBackOrd nvarchar(1)
  PurchaseItems nvarchar(1)
  OrderType nvarchar(1)
  OrderDays int DEFAULT 0 NOT NULL
  SalesMonths int DEFAULT 0 NOT NULL
  IncludeZeroMths nvarchar(1)
  LeadDays int DEFAULT 0 NOT NULL
  FromDate nvarchar(10)
  ToDate nvarchar(10)
  Periods int DEFAULT 0 NOT NULL
  PeriodDays int DEFAULT 0 NOT NULL
  PeriodOrder int DEFAULT 0 NOT NULL
  PeriodAvgCalcInd nvarchar(1)
  CriteriaSelected nvarchar(1)
  AltSupplierItems nvarchar(1)
list TempPurOrdHdrClaim
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  ClaimCode nvarchar(10)
  ClaimDesc nvarchar(50)
  ApplyToCost nvarchar(1)
  AmountExcl float DEFAULT 0 NOT NULL
  AmountIncl float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYTotalExcl float DEFAULT 0 NOT NULL
  CCYTotalIncl float DEFAULT 0 NOT NULL
  DealNo int DEFAULT 0 NOT NULL
list TempPurOrdHdrDis
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  SubAccount nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  SequenceNo int DEFAULT 0 NOT NULL
  DiscountCode nvarchar(10)
  Description nvarchar(50)
  DiscMethod nvarchar(1)
  DiscType nvarchar(1)
  Costed nvarchar(1)
  Discount float DEFAULT 0 NOT NULL
  DiscountExcl float DEFAULT 0 NOT NULL
  DiscountIncl float DEFAULT 0 NOT NULL
  CCYCode nvarchar(5)
  CCYRateDate nvarchar(10)
  CCYRate float DEFAULT 0 NOT NULL
  CCYDiscExcl float DEFAULT 0 NOT NULL
  CCYDiscIncl float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
list TempUpliftDet
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  DocNo nvarchar(20)
  TranDate nvarchar(10)
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  StockType nvarchar(1)
  AP int DEFAULT 0 NOT NULL
  Quantity float DEFAULT 0 NOT NULL
  LinkQty float DEFAULT 0 NOT NULL
  Price float DEFAULT 0 NOT NULL
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  TotalVAT float DEFAULT 0 NOT NULL
  Units float DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
  VATRate float DEFAULT 0 NOT NULL
  VATIndicator nvarchar(1)
  SuppCode nvarchar(25)
  BarCode nvarchar(25)
  Weight float DEFAULT 0 NOT NULL
  Status nvarchar(1)
  Notes nvarchar(1024)
list TempUpliftHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  DocNo nvarchar(20)
  TranDate nvarchar(10)
  TotalIncl float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalVAT float DEFAULT 0 NOT NULL
  AP int DEFAULT 0 NOT NULL
  Status nvarchar(1)
  VATIndicator nvarchar(1)
  RetnNo int DEFAULT 0 NOT NULL
  RetnDate nvarchar(10)
  InterCO nvarchar(1)
  Notes nvarchar(1024)
  CreateDate nvarchar(10)
  CreateTime nvarchar(8)
  CreateUser nvarchar(10)
  CreateMacID nvarchar(20)
  AuthUser nvarchar(10)
  AuthDate nvarchar(10)
  AuthTime nvarchar(8)
  AuthMacID nvarchar(20)
list TempPURXPODet
  CO nvarchar(10)
  Branch nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  OrderDate nvarchar(10)
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  Barcode nvarchar(25)
  SuppCode nvarchar(50)
  NappiCode nvarchar(10)
  VendorCode nvarchar(30)
  VendorName nvarchar(50)
  Quantity float DEFAULT 0 NOT NULL
  WH nvarchar(5)
  Price float DEFAULT 0 NOT NULL
  PriceExcl float DEFAULT 0 NOT NULL
  PriceIncl float DEFAULT 0 NOT NULL
  Units int DEFAULT 0 NOT NULL
  VAT float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  VATIndicator nvarchar(1)
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
  AvgCostExcl float DEFAULT 0 NOT NULL
  AvgCostIncl float DEFAULT 0 NOT NULL
  BuyCostExcl float DEFAULT 0 NOT NULL
  BuyCostIncl float DEFAULT 0 NOT NULL
  ListCostExcl float DEFAULT 0 NOT NULL
  ListCostIncl float DEFAULT 0 NOT NULL
  TotalUnits float DEFAULT 0 NOT NULL
  TotalCases float DEFAULT 0 NOT NULL
  TotalPalettes float DEFAULT 0 NOT NULL
  TotalWeight float DEFAULT 0 NOT NULL
  Dimension float DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
  VATRate float DEFAULT 0 NOT NULL
  LinkQty float DEFAULT 0 NOT NULL
  Onhand float DEFAULT 0 NOT NULL
  MinQty float DEFAULT 0 NOT NULL
  MaxQty float DEFAULT 0 NOT NULL
  Supplier nvarchar(10)
  Periods int DEFAULT 0 NOT NULL
  PeriodDays int DEFAULT 0 NOT NULL
  PeriodOrder int DEFAULT 0 NOT NULL
  PeriodAvgCalcInd nvarchar(1)
  PeriodDays1 float DEFAULT 0 NOT NULL
  PeriodDays2 float DEFAULT 0 NOT NULL
  PeriodDays3 float DEFAULT 0 NOT NULL
  PeriodDays4 float DEFAULT 0 NOT NULL
  PeriodDays5 float DEFAULT 0 NOT NULL
  Period1 float DEFAULT 0 NOT NULL
  Period2 float DEFAULT 0 NOT NULL
  Period3 float DEFAULT 0 NOT NULL
  Period4 float DEFAULT 0 NOT NULL
  Period5 float DEFAULT 0 NOT NULL
  Period6 float DEFAULT 0 NOT NULL
  Period7 float DEFAULT 0 NOT NULL
  Period8 float DEFAULT 0 NOT NULL
  Period9 float DEFAULT 0 NOT NULL
  Period10 float DEFAULT 0 NOT NULL
  Period11 float DEFAULT 0 NOT NULL
  Period12 float DEFAULT 0 NOT NULL
  XPCQuantity float DEFAULT 0 NOT NULL
  XPCPriceExcl float DEFAULT 0 NOT NULL
  XPCPriceIncl float DEFAULT 0 NOT NULL
  XPCTotalExcl float DEFAULT 0 NOT NULL
  XPCTotalIncl float DEFAULT 0 NOT NULL
  XPCOrdRef int DEFAULT 0 NOT NULL
  XPCOrdNo int DEFAULT 0 NOT NULL
list TempPURXPODetPrice
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  OrderNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  PriceCode nvarchar(10)
  Description nvarchar(50)
  Units int DEFAULT 0 NOT NULL
  Excl float DEFAULT 0 NOT NULL
  Incl float DEFAULT 0 NOT NULL
  MUP float DEFAULT 0 NOT NULL
  GP float DEFAULT 0 NOT NULL
  OldExcl float DEFAULT 0 NOT NULL
  OldIncl float DEFAULT 0 NOT NULL
  OldMUP float DEFAULT 0 NOT NULL
  OldGP float DEFAULT 0 NOT NULL
list TempPURXPOHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  OrderType nvarchar(1)
  OrderNo int DEFAULT 0 NOT NULL
  OrderDate nvarchar(10)
  Status nvarchar(1)
  VATIndicator nvarchar(1)
  OrdLineCnt int DEFAULT 0 NOT NULL
  OrdTotalCases float DEFAULT 0 NOT NULL
  OrdTotalPallettes float DEFAULT 0 NOT NULL
  OrdTotalWeight float DEFAULT 0 NOT NULL
  OrdTotalDimension float DEFAULT 0 NOT NULL
  OrdTotalVAT float DEFAULT 0 NOT NULL
  OrdTotalExcl float DEFAULT 0 NOT NULL
  OrdTotalIncl float DEFAULT 0 NOT NULL
  WH nvarchar(5)
  XPCReplyDate nvarchar(10)
  XPCOrdRef int DEFAULT 0 NOT NULL
  XPCLineCnt int DEFAULT 0 NOT NULL
  XPCTotalExcl float DEFAULT 0 NOT NULL
  XPCTotalIncl float DEFAULT 0 NOT NULL
  InUse nvarchar(30)
  CreateDate nvarchar(10)
  CreateTime nvarchar(8)
  CreateUser nvarchar(10)
  CreateMacID nvarchar(20)
  AuthDate nvarchar(10)
  AuthTime nvarchar(8)
  AuthUser nvarchar(10)
  AuthMacID nvarchar(20)
list TempPURXPOHdrRule
  CO nvarchar(5)
  Branch nvarchar(5)
  OrderNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  PriceCode nvarchar(10)
  Description nvarchar(50)
  Units int DEFAULT 0 NOT NULL
  Excl float DEFAULT 0 NOT NULL
  Incl float DEFAULT 0 NOT NULL
  MUP float DEFAULT 0 NOT NULL
  GP float DEFAULT 0 NOT NULL
  OldExcl float DEFAULT 0 NOT NULL
  OldIncl float DEFAULT 0 NOT NULL
  OldMUP float DEFAULT 0 NOT NULL
  OldGP float DEFAULT 0 NOT NULL
list TempDocHdr
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  DocNo int DEFAULT 0 NOT NULL
  TranDate nvarchar(10)
  Reference nvarchar(50)
  Details nvarchar(50)
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  DocVAT float DEFAULT 0 NOT NULL
  FromBranch nvarchar(10)
  ToBranch nvarchar(10)
  FromWH nvarchar(10)
  ToWH nvarchar(10)
  PrintPrice nvarchar(1)
  PriceCat nvarchar(2)
  Status nvarchar(1)
  SAPDocNo nvarchar(20)
  CreateUser nvarchar(10)
  CreateDate nvarchar(10)
  CreateTime nvarchar(8)
  CreateMacID nvarchar(20)
  AuthUser nvarchar(10)
  AuthDate nvarchar(10)
  Authtime nvarchar(8)
  AuthMacID nvarchar(20)
  AdjReason nvarchar(10)
  StockTake nvarchar(1)
  BaseTxTp nvarchar(6)
  BaseDoc nvarchar(20)
  BaseRef nvarchar(20)
  Notes nvarchar(2048)
  AP int DEFAULT 0 NOT NULL
  DetailLines int DEFAULT 0 NOT NULL
  GLTrace int DEFAULT 0 NOT NULL
  IBRReqNo int DEFAULT 0 NOT NULL
  IBTType nvarchar(1)
  IBTRebate float DEFAULT 0 NOT NULL
  Version nvarchar(20)
list TempDocDet
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  DocNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  StockType nvarchar(1)
  Description1 nvarchar(150)
  Description2 nvarchar(150)
  Quantity float DEFAULT 0 NOT NULL
  Price float DEFAULT 0 NOT NULL
  TotalExcl float DEFAULT 0 NOT NULL
  TotalIncl float DEFAULT 0 NOT NULL
  TotalVAT float DEFAULT 0 NOT NULL
  VATCode nvarchar(2)
  VATRate float DEFAULT 0 NOT NULL
  CaptureQty float DEFAULT 0 NOT NULL
  CaptureType nvarchar(1)
  AdjustType nvarchar(1)
  SuppCode nvarchar(25)
  BarCode nvarchar(25)
  SerialTrack nvarchar(1)
  SizeItem nvarchar(1)
  TileItem nvarchar(1)
  TileBatchTrack nvarchar(1)
  LastCostExcl float DEFAULT 0 NOT NULL
  LastCostIncl float DEFAULT 0 NOT NULL
  AvgCostExcl float DEFAULT 0 NOT NULL
  AvgCostIncl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
  SellExcl float DEFAULT 0 NOT NULL
  Onhand float DEFAULT 0 NOT NULL
  RebAmnt float DEFAULT 0 NOT NULL
  SqmBox float DEFAULT 0 NOT NULL
  NoOfBox float DEFAULT 0 NOT NULL
  Cases float DEFAULT 0 NOT NULL
  DTODate nvarchar(10)
  DTOTime nvarchar(8)
  DTOUser nvarchar(10)
  DTOMacID nvarchar(20)
  TranDate nvarchar(10)
  LinkQty float DEFAULT 0 NOT NULL
  AP int DEFAULT 0 NOT NULL
  LineIBTRebate float DEFAULT 0 NOT NULL
  RebAvgAmnt float DEFAULT 0 NOT NULL
  Units int DEFAULT 0 NOT NULL
  Onhand2 float DEFAULT 0 NOT NULL
  VirtualCard nvarchar(1)
  IBTType nvarchar(1)
  RecvQty float DEFAULT 0 NOT NULL
  Status nvarchar(1)
list TempDocBins
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  DocNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  WH nvarchar(10)
  BinLoc nvarchar(20)
  Quantity float DEFAULT 0 NOT NULL
list TempDocSerials
  CO nvarchar(10)
  Branch nvarchar(10)
  TxTp nvarchar(6)
  DocNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  SerialNo nvarchar(50)
  LinkedSerial nvarchar(50)
  NoOfBox int DEFAULT 0 NOT NULL
list TempDocSizes
  CO nvarchar(10)
  Branch nvarchar(10)
  Account nvarchar(10)
  TxTp nvarchar(6)
  DocNo int DEFAULT 0 NOT NULL
  LineNo int DEFAULT 0 NOT NULL
  StockCode nvarchar(25)
  LinkCode nvarchar(25)
  Seq int DEFAULT 0 NOT NULL
  SizeCode nvarchar(20)
  Quantity float DEFAULT 0 NOT NULL
  OldQty float DEFAULT 0 NOT NULL
  CostExcl float DEFAULT 0 NOT NULL
  CostIncl float DEFAULT 0 NOT NULL
  SellExcl float DEFAULT 0 NOT NULL
  SellIncl float DEFAULT 0 NOT NULL
# column batches
batch DOCHeader POSParkHeader TempHeader ImportHeader
  add LicenseNo nvarchar 20
  add LicenseExpDate nvarchar 20
  add CashierID nvarchar 20
  add ExportDoc nvarchar 1
  add Transport float
  add CCYSale nvarchar 1
  add RegNo nvarchar 20
  add NexilDiscExcl float
  add NexilDiscIncl float
  add NexilDiscVAT float
  width UField1 nvarchar 250
  width UField2 nvarchar 250
  width UField3 nvarchar 250
  width UField4 nvarchar 250
  width OnlineAccount nvarchar 50
  add InUsePick nvarchar 255
  add DocOrigin nvarchar 10
  add DocOriginRef nvarchar 255
  add EMail nvarchar 100
batch DOCDetails POSParkDetails TempDetails TempDetailsParked TempComboDetails ImportDetails
  drop LicenseNo
  drop LicenseExpDate
  drop CashierID
  drop ExportDoc
  drop Transport
  add LoyaltyPnts int
  add FabricItem nvarchar 1
  add SizeItem nvarchar 1
  add SizeCode nvarchar 20
  add DelMthd nvarchar 10
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYPriceExcl float
  add CCYPriceIncl float
  add CCYTotalExcl float
  add CCYTotalIncl float
  add CCYTax float
  add Text3 nvarchar 100
  add Text4 nvarchar 100
  add ImportTxTp nvarchar 6
  add ImportDocNo nvarchar 20
  add ImportRecID int
  add DispatchID int
  add NexilDiscExcl float
  add NexilDiscIncl float
  add LineNotes nvarchar max
  add DispatchItem nvarchar 1
  add PORequest nvarchar 1
  add POReqNo int
  add POReqQty float
  width SizeCode nvarchar 20
batch DOCPayments TempPayments
  add ReconNo nvarchar 20
  add NoOfBox int
  add CCYCode nvarchar 5
  add CCYRate float
  add CCYRateDate nvarchar 10
  add CCYAmount float
  add CCYChange float
  add Signature nvarchar 500
  add Response ntext
  add BPNumber nvarchar 20
batch DOCSerials TempSerials TempGRVDSer
  add NoOfBox int
  add DispatchNo int
batch DOCBluPayments TempBluPayments
  add EventType nvarchar 32
  add EventCode int
  add ErrorCode int
  add ErrorText nvarchar max
  add AeonErrorCode int
  add AeonErrorText nvarchar max
  add Reference nvarchar max
  add TrxId nvarchar 20
  add BatchNumber nvarchar 20
  add TerminalId nvarchar 10
  add MerchantId nvarchar max
  add TransNumber int
  add TransReference int
  add SysReference nvarchar max
  add TransDateTime nvarchar 20
  add BusinessDate nvarchar 10
  add TransType nvarchar 10
  add AccountNumber nvarchar max
  add Amount float
  add Authoriser nvarchar max
  add ProductName nvarchar max
  add ProductID nvarchar 25
batch TempDetLineDisp DOCDetLineDisp POSParkDetLineDisp
  add TileItem nvarchar 1
  add QtyDecimal int
  add NoOfBox int
  add SQMBox float
batch DEBMaster
  add CostPlusCode nvarchar 1 A
  add LicenseExpAction nvarchar 1
  add CityCode nvarchar 50
  width Contact nvarchar 30
  add BPNumber nvarchar 20
  width Reason nvarchar 250
  add ReasonCode nvarchar 20
  add LegalName nvarchar 50
  drop ContraDEBAccount
  add InterComp nvarchar 1
  add InterCO nvarchar 1
  add InterCompany nvarchar 1
  add ICCompanyCode nvarchar 10
  add ICBranchCode nvarchar 10
  add ICCrdAccount nvarchar 10
  add ContraCRDAccount nvarchar 10
  add TradeName nvarchar 50
  add PickupAllowed nvarchar 1 N
  add BEESInd nvarchar 1 N
  add BEESAccountId nvarchar 50
  add Channel nvarchar 50
  add HasEmptiesLoan nvarchar 1 N
  add DeliveryScheduleId nvarchar 20
  add CustOrderNo nvarchar 1 N
  add LicenseType nvarchar 10 N
  add LicenseDescription nvarchar 255 N
  width PriceCat nvarchar 5
  width BeesAccountID nvarchar 50
  width Area nvarchar 50
  width Region nvarchar 50
  width Route nvarchar 50
  add Brantel_API_Client nvarchar 30
  add Brantel_API_ShopCode nvarchar 10
  add Brantel_API_CO nvarchar 10
  add Brantel_API_Branch nvarchar 10
batch POSCOFMaster
  add Wallets float
  add PUWallets float
batch POSTillMaster
  add CashierID int
  add CashDevice nvarchar 2
  add ParkSalesMaxLimit float
  add BioID int
batch POSTillHistory
  add CashierID int
  add CashDevice nvarchar 2
  add ParkSalesOnly nvarchar 1 N
  add ParkSalesMaxLimit float
  add BioID int
batch POSCashiers
  add IDNumber nvarchar 20
batch POSPayOuts
  add CashupNo int
batch POSVoidsHdr
  add VoidType nvarchar 1
batch POSVoidsDet
  add VoidType nvarchar 1
batch POSVouchers
  add EMail nvarchar 100
  add OrderNo int
  add BufferPeriod int
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYAmount float
batch SYSTxTp
  add DefSeqNo int
batch SYSTax
  add TaxDesc nvarchar 50
  add SARSTaxCode nvarchar 20
  add SARSTaxDesc nvarchar 200
  add SysLock nvarchar 1 Y
  add SeqNo int
  width TaxDesc nvarchar 50
batch SysControl
  add PromoUpdate nvarchar 1 N
  add ParamUpdate nvarchar 1 N
  add CurrTxTp nvarchar 6
  add CurrDocNo nvarchar 15
  add PictureUpdate nvarchar 1
batch SYSCardDevices
  add DefaultPrinter nvarchar 50
  width HostAddress nvarchar max
batch SvrTrig
  width StockCode nvarchar 50
  width LinkCode nvarchar 50
  width Description1 nvarchar 200
  width PriceCode nvarchar 5
  width Account nvarchar 50
  width SubAccount nvarchar 50
  width DocNo nvarchar 50
  width Text1 nvarchar 250
  width Text2 nvarchar 250
  width Text3 nvarchar 250
  add TillNo nvarchar 6
  add RetryCnt int
  width ReturnMsg nvarchar max
  add APIRequest nvarchar max
  add APIResponse nvarchar max
  add SAPRetnCode nvarchar 10
  add SAPRetnMsg nvarchar 200
  add SAPKey nvarchar 20
batch SYSUserSMS
  add TxtHeader nvarchar 1024
  add TxtTrailer nvarchar 1024
batch SYSCompany
  add ShortName nvarchar 30
batch SYSParameter
  add ParamValue nvarchar max
  width ParamValue nvarchar max
batch STKMaster
  width OnlineURL nvarchar max
  add AutoPurOrder nvarchar 1
  add BeverageItem nvarchar 1 N
  add AlcoholVolume float
  add BrandID nvarchar 20
  add CasingTemplate nvarchar 50
  add ContainerID nvarchar 50
  add CountryOfOrigin nvarchar 50
  add DefaultLanguage nvarchar 50
  add BriefDescription nvarchar 255
  add IsEnabled nvarchar 1 N
  add IsHidden nvarchar 1 N
  add IsAlcoholic nvarchar 1 N
  add IsNarcotic nvarchar 1 N
  add FriendlyName nvarchar 100
  add PackageID nvarchar 50
  add PalletQuantity int
  add SubBrandID nvarchar 20
  add VariableWeight nvarchar 1 N
  add IsVariant nvarchar 1 N
  add IntegrationFlags nvarchar 15 NNNNNNNNNNNNNNN
  add BinlocMin float
  add BinlocMax float
  add BinlocRate float
  add MiscCostInput nvarchar 1 N
  add MiscReserved nvarchar 1 N
  add FabricGramsSQM float
  add FabricWidth float
  add FabricGramsMeter float
  add FabricCoreWeight float
  add GRVBinLocation nvarchar 20
  add MiscBuyoutItem nvarchar 1 N
  add DeliveryItem nvarchar 1 N
  add TilePieces int
  add ScaleVerify nvarchar 1 N
  add ScaleTolerance float
  add BalerItem nvarchar 1 N
  add PackBale int
  add FabricRolls nvarchar 1
  add SizeGrpCode nvarchar 20
  add SizeCode nvarchar 20
  add ColorCode nvarchar 20
  add SizeColorGrp nvarchar 25
batch STKQuickScan
  add SplitCode int
  add ItemType nvarchar 1
  add MenuCode nvarchar 10
batch STKPromoImages
  add ImageDesc nvarchar 100
batch STKCPRHdr
  add PriceRule nvarchar 1
  add Status nvarchar 1
  add Source nvarchar 1
  add VIPProgressLevel nvarchar 10
  add OnlineRange nvarchar 1 N
  add BeesStatus nvarchar 1 N
  add PromoImage image
  add PromoColour nvarchar 50
batch STKCPRDet
  add OverCostExcl float
  add OverCostIncl float
  add OnlineRange nvarchar 1 N
  add SpifPromo nvarchar 1 N
  add SpifAmount float
  width Description1 nvarchar 150
  width FreeDescription1 nvarchar 150
batch STKComboHdr
  add Status nvarchar 1
  add CostOverride nvarchar 1 N
batch STKComboDet
  add CostOverride nvarchar 1 N
  add OverCostExcl float
  add OverCostIncl float
batch TempPurOrdHdr
  add DEBRefAccount nvarchar 20
  add PurCardRule nvarchar 1
  add CCYCode nvarchar 5
  add CCYRate float
  add CCYRateDate nvarchar 10
  add CCYTotalExcl float
  add CCYTotalIncl float
  add CCYTotalVAT float
batch TempPurOrdHdrClaim
  add CCYCode nvarchar 5
  add CCYRate float
  add CCYRateDate nvarchar 10
  add CCYTotalExcl float
  add CCYTotalIncl float
batch TempPurOrdHdrDis
  add CCYCode nvarchar 5
  add CCYRate float
  add CCYRateDate nvarchar 10
  add CCYDiscExcl float
  add CCYDiscIncl float
batch TempPurOrdHdrRule
  add AltSupplierItems nvarchar 1
  add SalesOrder nvarchar 1
batch TempPurOrdDetClaim
  add LineNo int
  add CCYCode nvarchar 5
  add CCYRate float
  add CCYRateDate nvarchar 10
  add CCYTotalExcl float
  add CCYTotalIncl float
  add CCYTotalVAT float
batch TempPurOrdDetDis
  add CCYCode nvarchar 5
  add CCYRate float
  add CCYRateDate nvarchar 10
  add CCYDiscExcl float
  add CCYDiscIncl float
  add CCYDiscount float
batch TempPurOrdDetPrice
  add UpdateVariants nvarchar 1
batch TempPurOrdDet
  add Periods int
  add PeriodDays int
  add PeriodDays1 int
  add PeriodDays2 int
  add PeriodDays3 int
  add PeriodDays4 int
  add PeriodDays5 int
  add Period1 float
  add Period2 float
  add Period3 float
  add Period4 float
  add Period5 float
  add Period6 float
  add Period7 float
  add Period8 float
  add Period9 float
  add Period10 float
  add Period11 float
  add Period12 float
  add PeriodOrder int
  add PeriodAvgCalcInd nvarchar 1 N
  add PurCardRule nvarchar 1
  add SizeItem nvarchar 1
  add QtyDecimal int
  add CostDecimal int
  add SellDecimal int
  add TileItem nvarchar 1 N
  add SqmBox float
  add TileSize nvarchar 20
  add TileGrade nvarchar 20
  add NoOfBox int
  add CCYCode nvarchar 5
  add CCYRate float
  add CCYRateDate nvarchar 10
  add CCYTotalExcl float
  add CCYTotalIncl float
  add CCYTotalVAT float
batch TempGRVHSupp
  add Transporter nvarchar 1 N
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYDocTax float
  add CCYTotal float
  add VATCode nvarchar 2
  add VATRate float
batch TempGRVHead
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYDocTotal float
  add CCYDocTax float
  add GRVBookNo int
batch TempGRVHChg
  add GLAccNo int
  add GLSubAccNo int
  add ChgCode nvarchar 10
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYTotal float
  add VATCode nvarchar 2
  add VATRate float
batch TempGRVHDisc
  add Code nvarchar 10
  add DiscountVAT float
  add DiscountIncl float
  add GLAccNo int
  add GLSubAccNo int
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYTotal float
batch TempGRVHPOrd
  width TxTp nvarchar 6
batch TempGRVDetl
  add TileItem nvarchar 1 N
  add TileBatchTrack nvarchar 1 N
  add SizeItem nvarchar 1 N
  add InvCCYPrice float
  add InvCCYDiscount float
  add InvCCYTotalExcl float
  add InvCCYTax float
  add InvCCYTotalIncl float
  add RecvCCYPrice float
  add RecvCCYDiscount float
  add RecvCCYTotalExcl float
  add RecvCCYTax float
  add RecvCCYTotalIncl float
  add OrderNo int
  add OrderLineNo int
  add OrderLineRecID int
  add FabricItem nvarchar 1
  add RolLCnt int
batch TempGRVDClm
  add Units int
  add LinkQty float
  add GLAccNo int
  add GLSubAccNo int
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYPrice float
  add CCYPrice1 float
  add CCYPrice2 float
  add CCYTotal float
  add CCYTotalExcl float
  add CCYTotalIncl float
  add CCYTotalVAT float
batch TempGRVDDisc
  add Code nvarchar 10
  add DiscountVAT float
  add DiscountIncl float
  add GLAccNo int
  add GLSubAccNo int
  add DiscountExcl float
  add CCYCode nvarchar 5
  add CCYRateDate nvarchar 10
  add CCYRate float
  add CCYTotal float
batch TempGRVDPrice
  add UpdateVariants nvarchar 1
batch TempGRVDBoxes
  add BoxLabel nvarchar 50
batch TempDocDet
  add IBTType nvarchar 1
  add RecvQty float
  add NoOfBox int
  add SerialTrack nvarchar 1
  add IBTReqNo int
batch TempDocSizes
  add Seq int
batch SYSUser
  add UseSession nvarchar 1 N
  add EMail nvarchar 100
  add CellNo nvarchar 20
  add UserID int
  add ProfitCalcCost nvarchar 1
  add AllowCCY nvarchar 1 N
  add CCYCode1 nvarchar 5
  add CCYCode2 nvarchar 5
  add CCYCode3 nvarchar 5
  add CCYCode4 nvarchar 5
  add CCYCode5 nvarchar 5
  add Tender1CCY nvarchar 5
  add Tender2CCY nvarchar 5
  add Tender3CCY nvarchar 5
  add Tender4CCY nvarchar 5
  add AllowWallets nvarchar 1 N
  add LimitWallets float
  add BioID int
  add UserSessionID nvarchar 50
  add Yellowfin nvarchar 1 N
batch SYSUserParam
  add ParamValue nvarchar max
  width ParamValue nvarchar max
batch SYSUserGroup
  add AllowWallets nvarchar 1
  add LimitWallets float
batch SYSUserAccess
  add AccessName nvarchar 200
batch SYSGrpParam
  add ParamValue nvarchar max
  width ParamValue nvarchar max
batch SYSGrpAccess
  add AccessName nvarchar 200
batch TempGLGSplits
  add CO nvarchar 10
  add Branch nvarchar 10
  add SourceBranch nvarchar 10
# company and branch code columns
code TempUpliftHdr CO
code TempUpliftHdr Branch
code TempUpliftDet CO
code TempUpliftDet Branch
code TempSerials CO
code TempSerials Branch
code TempPurOrdHdrDis CO
code TempPurOrdHdrDis Branch
code TempPurOrdHdr CO
code TempPurOrdHdr DestCO
code TempPurOrdHdr Branch
code TempPurOrdHdr DestBranch
code TempPurOrdDetPrice CO
code TempPurOrdDetPrice Branch
code TempPurOrdDetDis CO
code TempPurOrdDetDis Branch
code TempPurOrdDet CO
code TempPurOrdDet Branch
code TempPayments CO
code TempPayments Branch
code TempPayments SourceBranch
code TempHeader CO
code TempHeader Branch
code TempHeader SourceBranch
code TempGRVHTally CO
code TempGRVHTally Branch
code TempGRVHSupp CO
code TempGRVHSupp Branch
code TempGRVHead CO
code TempGRVHead Branch
code TempGRVHDisc CO
code TempGRVHDisc Branch
code TempGRVHChg CO
code TempGRVHChg Branch
code TempGRVDTally CO
code TempGRVDTally Branch
code TempGRVDSer CO
code TempGRVDSer Branch
code TempGRVDScan CO
code TempGRVDScan Branch
code TempGRVDReb CO
code TempGRVDReb Branch
code TempGRVDPrice CO
code TempGRVDPrice Branch
code TempGRVDetl CO
code TempGRVDetl Branch
code TempGRVDDisc CO
code TempGRVDDisc Branch
code TempGRVDClm CO
code TempGRVDClm Branch
code TempDetails CO
code TempDetails Branch
code TempDetails SourceBranch
code TempComboDetails CO
code TempComboDetails Branch
code SYSAudit CO
code SYSAudit Branch
code SYSUserSMS CO
code SYSUserSMS Branch
code SYSUserParam CO
code SYSUserParam Branch
code SYSUserGroup CO
code SYSUserForms CO
code SYSUserForms Branch
code SYSUserComp CO
code SYSUserComp Branch
code SYSUserAccess CO
code SYSUserAccess Branch
code SYSUser CO
code SYSUser DefBranch
code SYSTender CO
code SYSSettings DefCO
code SYSSettings DefBranch
code SYSSettings DefHQBranch
code SYSSalesReps CO
code SYSSalesReps Branch
code SYSRepImages CO
code SYSParameter CO
code SYSParameter Branch
code SYSNumbers CO
code SYSNumbers Branch
code SYSGrpParam CO
code SYSGrpAccess CO
code SYSCompany CO
code SYSCodeMaster CO
code SYSCoinMaster CO
code SYSCardDevices CO
code SYSCardDevices Branch
code SYSBRShare CO
code SYSBRShare Branch
code SYSBRShare SHSTK
code SYSBRShare SHCRD
code SYSBRShare SHDEB
code SYSBRShare SHGLG
code SYSBRShare SHPUR
code SYSBRShare SHVIP
code SYSBranch CO
code SYSBranch Branch
code SYSAP CO
code SvrTrig CO
code SvrTrig Branch
code STKVarPromHdr CO
code STKVarPromHdr Branch
code STKVarPromDet CO
code STKVarPromDet Branch
code STKVarPromDeb CO
code STKVarPromDeb Branch
code STKQuickScan CO
code STKQuickScan Branch
code STKPrice CO
code STKPrice Branch
code STKMstSplitCodes CO
code STKMstSplitCodes Branch
code STKMaster CO
code STKMaster Branch
code STKKitMaster CO
code STKKitMaster Branch
code STKCPRVIPCats CO
code STKCPRVIPCats Branch
code STKCPRSupplier CO
code STKCPRSupplier Branch
code STKCPRHdr CO
code STKCPRHdr Branch
code STKCPRGroup CO
code STKCPRGroup Branch
code STKCPRDet CO
code STKCPRDet Branch
code STKCPRDeb CO
code STKCPRDeb Branch
code STKComboHdr CO
code STKComboHdr Branch
code STKComboDet CO
code STKComboDet Branch
code STKAltSuppliers CO
code STKAltSuppliers Branch
code STKAltBarcodes CO
code STKAltBarcodes Branch
code STKAltStockCodes CO
code STKAltStockCodes Branch
code STKProperty CO
code POSVouchers CO
code POSVouchers Branch
code POSTillPickUps CO
code POSTillPickUps Branch
code POSTillMaster CO
code POSTillMaster Branch
code POSTillHistory CO
code POSTillHistory Branch
code POSTillCount CO
code POSTillCount Branch
code POSTillAudit CO
code POSTillAudit Branch
code POSPayOuts CO
code POSPayOuts Branch
code POSParkHeader CO
code POSParkHeader Branch
code POSParkDetails CO
code POSParkDetails Branch
code POSCashiers CO
code POSCashiers Branch
code DOCSerials CO
code DOCSerials Branch
code DOCPayments CO
code DOCPayments Branch
code DOCHeader CO
code DOCHeader Branch
code DOCDetails CO
code DOCDetails Branch
code DEBStockPrice CO
code DEBStockPrice Branch
code DEBMaster CO
code DEBMaster Branch
code DEBDeptPrice CO
code DEBDeptPrice Branch
code DEBDeals CO
code DEBDeals Branch
code DEBContacts CO
code DEBContacts Branch
code DEBBalance CO
code DEBBalance Branch
# secondary indexes
index DEBBalance DEBBalance_idx01 CO Branch Account AP
index DEBContacts DEBContacts_idx01 CO Branch Account PrtySeq
index DEBDeals DEBDeals_idx01 CO Branch Account StockCode LinkCode FromDate
index DEBMaster DEBMaster_idx01 CO Branch Account
index DEBMaster DEBMaster_idx02 CO Branch Name
index DEBMaster DEBMaster_idx03 CO Branch Cellphone
index DEBDeptPrice DEBDeptPrice_idx01 CO Branch Account DeptCode
index DEBStockPrice DEBStockPrice_idx01 CO Branch Account StockCode
index DOCDetails DOCDetails_idx01 CO Branch TxTp DocNo StockCode LinkCode
index DOCDetails DOCDetails_idx02 CO Branch TillNo TxTp DocNo StockCode LinkCode
index DOCHeader DOCHeader_idx01 CO Branch TxTp DocNo
index DOCHeader DOCHeader_idx02 CO Branch TillNo TxTp DocNo
index DOCHeader DOCHeader_idx03 CO Branch Account TxTp DocNo
index DOCHeader DOCHeader_idx04 CO Branch DocNo TxTp
index DOCHeader DOCHeader_idx05 CO Branch TillNo CashupNumber
index DOCPayments DOCPayments_idx01 CO Branch TxTp DocNo PayCode
index DOCSerials DOCSerials_idx01 CO Branch TxTp DocNo StockCode LinkCode SerialNo
index DOCSerials DOCSerials_idx02 CO Branch TxTp DocNo SerialNo StockCode LinkCode
index DOCSerials DOCSerials_idx03 CO Branch TillNo TxTp DocNo StockCode LinkCode
index DOCSerials DOCSerials_idx04 CO Branch TillNo TxTp DocNo LineNo
index DOCVouchers DOCVouchers_idx01 CO Branch TillNo TxTp DocNo SerialNo
index DOCVouchers DOCVouchers_idx02 CO Branch TxTp DocNo SerialNo
index DOCVouchers DOCVouchers_idx03 CO Branch TxTp DocNo SerialNo VoucherCode
index DOCBluPayments DOCBluPayments_idx01 CO Branch TxTp DocNo
index DOCBluPayments DOCBluPayments_idx02 CO Branch TillNo TxTp DocNo
index DOCSignatures DOCSignatures_idx01 CO Branch TxTp DocNo Account
index POSAirtimeMaster POSAirtimeMaster_idx01 CO Branch CatCode Manufacturer
index POSAirtimeMaster POSAirtimeMaster_idx02 CO Branch Manufacturer CatCode
index POSCOFMaster POSCOFMaster_idx01 CO Branch CashupNo CashupDate
index POSCOFMaster POSCOFMaster_idx02 CO Branch CashupDate CashupNo
index POSCashiers POSCashiers_idx01 CO Branch Name
index POSCashGuardLog POSCashGuardLog_idx01 CO Branch DeviceID TranDate TranType TxTp DocNo
index POSCashGuardLog POSCashGuardLog_idx02 CO Branch TranDate TranType TxTp DocNo DeviceID
index POSParkHeader POSParkHeader_idx01 CO Branch Status TranDate DocNo
index POSParkHeader POSParkHeader_idx02 CO Branch Account Status TranDate DocNo
index POSParkHeader POSParkHeader_idx03 CO Branch DocNo Status
index POSParkDetails POSParkDetails_idx01 CO Branch TxTp DocNo
index POSPayOuts POSPayOuts_idx01 CO Branch TillNo PayDate DocNo
index POSPayOuts POSPayOuts_idx02 CO Branch TxTp PayDate DocNo TillNo
index POSPayOuts POSPayOuts_idx03 CO Branch TillNo CashupNo DocNo
index POSPayOuts POSPayOuts_idx04 CO Branch TillNo DocNo CashupNo
index POSTillAudit POSTillAudit_idx01 CO Branch TillNo DTODate DTOTime
index POSTillAudit POSTillAudit_idx02 CO Branch DTODate TillNo DTOTime
index POSTillCount POSTillCount_idx01 CO Branch TillNo CashupDate
index POSTillCount POSTillCount_idx02 CO Branch TillNo CashupNo
index POSTillHistory POSTillHistory_idx01 CO Branch TillNo CashupDate
index POSTillHistory POSTillHistory_idx02 CO Branch CashupDate TillNo
index POSTillHistory POSTillHistory_idx03 CO Branch CashupNo CashupDate
index POSTillMaster POSTillMaster_idx01 CO Branch TillNo
index POSTillPickUps POSTillPickUps_idx01 CO Branch TillNo PickUpDate PickUpTime
index POSTillPickUps POSTillPickUps_idx02 CO Branch TillNo CashupNo PickUpDate PickUpTime
index POSTillPickUpCount POSTillPickUpCount_idx01 CO Branch TillNo CashupNo PickUpDate PickUpTime
index POSVIPCategory POSVIPCategory_idx01 CO VIPCatCode
index POSVIPMembers POSVIPMembers_idx01 VIPNo CO SourceBranch
index POSVIPMembers POSVIPMembers_idx02 VIPCardNo VIPNo CO
index POSVIPMembers POSVIPMembers_idx03 CO SourceBranch VIPNo
index POSVIPMembers POSVIPMembers_idx04 CellNo VIPNo
index POSVIPMembers POSVIPMembers_idx05 Name CO SourceBranch
index POSVIPMemCats POSVIPMemCats_idx01 VIPNo VIPCatCode
index POSVIPDocs POSVIPDocs_idx01 VIPNo TxTp DocNo CO SourceBranch
index POSVIPDocs POSVIPDocs_idx02 VIPNo TranDate TxTp DocNo CO SourceBranch
index POSVIPTxan POSVIPTxan_idx01 VIPNo TxTp DocNo TranDate
index POSVIPTxan POSVIPTxan_idx02 VIPNo TxTp DocNo CO SourceBranch
index POSVIPTxan POSVIPTxan_idx03 TranDate VIPNo TxTp DocNo
index POSVoidsHdr POSVoidsHdr_idx01 CO Branch TillNo TranDate DocNo
index POSVoidsHdr POSVoidsHdr_idx02 CO Branch TxTp DocNo
index POSVoidsDet POSVoidsDet_idx01 CO Branch TillNo DocNo
index POSVoidsDet POSVoidsDet_idx02 CO Branch TxTp DocNo
index POSVouchers POSVouchers_idx01 CO VoucherBranch VoucherNo
index POSVouchers POSVouchers_idx02 CO Status VoucherNo
index POSVouchers POSVouchers_idx03 CO TillNo DocTxTp DocNo
index STKAltBarcodes STKAltBarcodes_idx01 CO Branch StockCode LinkCode BarCode
index STKAltBarcodes STKAltBarcodes_idx02 CO Branch BarCode StockCode LinkCode
index STKComboHdr STKComboHdr_idx01 CO Branch ComboNo
index STKComboHdr STKComboHdr_idx02 CO Branch FromDate ComboNo
index STKComboDet STKComboDet_idx01 CO Branch ComboNo StockCode LinkCode
index STKComboDet STKComboDet_idx02 CO Branch ComboNo VariantCode
index STKCprHdr STKCprHdr_idx01 CO Branch CprNo FromDate
index STKCprHdr STKCprHdr_idx02 CO Branch FromDate CprNo
index STKCprDet STKCprDet_idx01 CO Branch CprNo StockCode LinkCode
index STKCprDeb STKCprDeb_idx01 CO Branch CprNo Account
index STKCprGroup STKCprGroup_idx01 CO Branch CprNo UserGroup
index STKCprSupplier STKCprSupplier_idx01 CO Branch CprNo Account
index STKCprVIPCats STKCprVIPCats_idx01 CO Branch CprNo VIPCatCode
index STKKitMaster STKKitMaster_idx01 CO Branch StockCode KitStockCode KitLinkCode
index STKKitMaster STKKitMaster_idx02 CO Branch KitStockCode KitLinkCode StockCode
index STKMaster STKMaster_idx01 CO Branch StockCode LinkCode
index STKMaster STKMaster_idx02 CO Branch Barcode StockCode LinkCode
index STKMaster STKMaster_idx03 CO Branch SuppCode StockCode LinkCode
index STKMaster STKMaster_idx04 CO Branch Supplier StockCode LinkCode
index STKMaster STKMaster_idx05 CO Branch Variant StockCode LinkCode
index STKMaster STKMaster_idx06 CO Branch Description1 StockCode LinkCode StockType BarCode PackSize LastCostExcl LastCostIncl AvgCostExcl AvgCostIncl Property10
index STKTempBal STKTempBal_idx01 CO Branch StockCode WH
index STKMstSplitCodes STKMstSplitCodes_idx01 CO Branch SplitCode StockCode LinkCode
index STKMstSplitCodes STKMstSplitCodes_idx02 CO Branch StockCode LinkCode SplitCode
index STKPrice STKPrice_idx01 CO Branch StockCode LinkCode PriceCode FromDate
index STKPrice STKPrice_idx02 CO Branch StockCode LinkCode PriceCode Excl Incl
index STKProperty STKProperty_idx01 CO PropNo PropCode
index STKVarPromHdr STKVarPromHdr_idx01 CO Branch VarPromNo FromDate
index STKVarPromDet STKVarPromDet_idx01 CO Branch VarPromNo VariantCode
index STKVarPromDeb STKVarPromDeb_idx01 CO Branch VarPromNo Account
index SvrTrig SvrTrig_idx01 Status RecID
index SvrTrig SvrTrig_idx02 CreateDate TxTp RecID
index SvrTrig SvrTrig_idx03 TxTp DocNo CreateDate
index SvrTrig SvrTrig_idx04 TxTp StockCode CreateDate
index SysAP SysAP_idx01 CO AP
index SysAP SysAP_idx02 CO FromDate AP
index SYSAudit SYSAudit_idx01 CO Branch ModCode FormCode
index SYSBranch SYSBranch_idx01 CO Branch
index SYSCompany SYSCompany_idx01 CO
index SYSCodeMaster SYSCodeMaster_idx01 CO CodeType Code
index SYSCurrencyMst SYSCurrencyMst_idx01 CCYCode
index SYSCurrencyRates SYSCurrencyRates_idx01 CCYCode CCYRateDate
index SYSCardDevices SYSCardDevices_idx01 CO Branch DeviceID
index SYSGrpAccess SYSGrpAccess_idx01 CO UserGroup ModCode AccessNo
index SYSGrpParam SYSGrpParam_idx01 CO UserGroup ModCode ParamNo
index SYSNumbers SYSNumbers_idx01 CO Branch ModCode TxTp
index SYSMessage SYSMessage_idx01 CO Branch ModCode MsgCode
index SYSMessage SYSMessage_idx02 CO Branch MsgCode ModCode
index SYSParameter SYSParameter_idx01 CO Branch ModCode ParamNo
index SYSParameter SYSParameter_idx02 CO Branch UserCode ModCode ParamNo
index SYSSalesReps SYSSalesReps_idx01 CO Branch RepCode
index SYSRepImages SYSRepImages_idx01 CO ImageCode
index SysRepTemplates SysRepTemplates_idx01 Suite ModCode RepName
index SYSForms SYSForms_idx01 FormCode
index SYSDefForms SYSDefForms_idx01 CO Branch TxTp FormCode
index SYSDefForms SYSDefForms_idx02 CO TxTp Branch FormCode
index SYSDefAltForms SYSDefAltForms_idx01 CO Branch TxTp FormCode
index SYSDefAltForms SYSDefAltForms_idx02 CO TxTp Branch FormCode
index SYSTxTp SYSTxTp_idx01 ModCode TxTp
index SYSUser SYSUser_idx01 UserCode
index SYSUserAccess SYSUserAccess_idx01 CO Branch UserCode ModCode
index SYSUserBiometrics SYSUserBiometrics_idx01 UserCode
index SYSBiometricDetl SYSBiometricDetl_idx01 BioID FPMask
index SYSUserComp SYSUserComp_idx01 UserCode CO Branch
index SYSUserForms SYSUserForms_idx01 CO Branch UserCode TxTp
index SYSUserGroup SYSUserGroup_idx01 CO UserGroup
index SYSUserParam SYSUserParam_idx01 CO Branch UserCode ModCode
index SYSUserSMS SYSUserSMS_idx01 CO Branch UserCode
index SysUpgradeCABFiles SysUpgradeCABFiles_idx01 CABFileName
index SYSSaveGrids SYSSaveGrids_idx01 CO UserCode ScreenID
index SYSPrices SYSPrices_idx01 CO PriceCode
index SYSDebugLogs SYSDebugLogs_idx01 CO Branch TxTp DocNo
index SYSDebugLogs SYSDebugLogs_idx02 CO Branch DTODate TxTp TillNo DocNo
index SYSDebugLogs SYSDebugLogs_idx03 CO Branch DocNo TxTp
index TempHeader TempHeader_idx01 CO Branch TxTp DocNo
index TempHeader TempHeader_idx02 CO Branch DocNo TxTp
index TempHeader TempHeader_idx03 CO Branch Account DocNo TxTp
index TempHeader TempHeader_idx04 CO Branch TillNo TxTp DocNo
index TempDetails TempDetails_idx01 CO Branch TxTp DocNo LineNo StockCode LinkCode
index TempDetails TempDetails_idx02 CO Branch TxTp DocNo StockCode LinkCode LineNo
index TempDetails TempDetails_idx03 CO Branch TillNo TxTp DocNo
index TempComboDetails TempComboDetails_idx01 CO Branch TxTp DocNo StockCode LinkCode
index TempPayments TempPayments_idx01 CO Branch TillNo TxTp DocNo
index TempDOCSignatures TempDOCSignatures_idx01 CO Branch TxTp DocNo Account
index TempSerials TempSerials_idx01 CO Branch TillNo TxTp DocNo
index TempSerials TempSerials_idx02 CO Branch TillNo TxTp DocNo SerialNo
index TempSerials TempSerials_idx03 CO Branch TillNo TxTp DocNo StockCode LinkCode
index TempSerials TempSerials_idx04 CO Branch TillNo TxTp DocNo LineNo
index TempVouchers TempVouchers_idx01 CO Branch TillNo TxTp DocNo SerialNo
index TempVouchers TempVouchers_idx02 CO Branch TxTp DocNo SerialNo
index TempVouchers TempVouchers_idx03 CO Branch TxTp DocNo SerialNo VoucherCode
index TempBluPayments TempBluPayments_idx01 CO Branch TxTp DocNo
index TempBluPayments TempBluPayments_idx02 CO Branch TillNo TxTp DocNo
index TempGLGSplits TempGLGSplits_idx01 GLSplitNo CO
index TempGLGSplits TempGLGSplits_idx02 CO GLSplitNo
index TempGLGSplits TempGLGSplits_idx03 CO SourceBranch GLSplitNo
index TempUpliftHdr TempUpliftHdr_idx01 CO Branch Account DocNo
index TempUpliftDet TempUpliftDet_idx01 CO Branch Account DocNo StockCode LinkCode
index TempGRVHead TempGRVHead_idx01 CO Branch TxTp GRVNo
index TempGRVHChg TempGRVHChg_idx01 CO Branch TxTp GRVNo
index TempGRVHDisc TempGRVHDisc_idx01 CO Branch TxTp GRVNo SeqNo
index TempGRVHDisc TempGRVHDisc_idx02 CO Branch TxTp GRVNo Code SeqNo
index TempGRVHSupp TempGRVHSupp_idx01 CO Branch TxTp GRVNo DocNo
index TempGRVHSupp TempGRVHSupp_idx02 CO Branch TxTp GRVNo Supplier DocNo
index TempGRVHTally TempGRVHTally_idx01 CO Branch TxTp GRVNo ClaimCode
index TempGRVHPOrd TempGRVHPOrd_idx01 CO Branch TxTp GRVNo OrderNo
index TempGRVDetl TempGRVDetl_idx01 CO Branch TxTp GRVNo LineNo StockCode LinkCode
index TempGRVDPrice TempGRVDPrice_idx01 CO Branch TxTp GRVNo LineNo StockCode LinkCode PriceCode
index TempGRVDClm TempGRVDClm_idx01 CO Branch TxTp GRVNo LineNo StockCode LinkCode
index TempGRVDDisc TempGRVDDisc_idx01 CO Branch TxTp GRVNo LineNo StockCode LinkCode SeqNo
index TempGRVDReb TempGRVDReb_idx01 CO Branch TxTp GRVNo LineNo StockCode LinkCode SequenceNo
index TempGRVDSer TempGRVDSer_idx01 CO Branch TxTp GRVNo LineNo StockCode LinkCode SerialNo
index TempGRVDTally TempGRVDTally_idx01 CO Branch TxTp GRVNo LineNo StockCode LinkCode ClaimCode
index TempGRVDSizes TempGRVDSizes_idx01 CO Branch TxTp GRVNo LineNo StockCode SizeCode
index TempGRVDBoxes TempGRVDBoxes_idx01 CO Branch TxTp GRVNo BoxNo StockCode LinkCode
index TempGRVDBinBox TempGRVDBinBox_idx01 CO Branch TxTp GRVNo BoxNo StockCode LinkCode
index TempPurOrdHdr TempPurOrdHdr_idx01 CO Branch Account OrderNo
index TempPurOrdHdrClaim TempPurOrdHdrClaim_idx01 CO Branch Account OrderNo ClaimCode
index TempPurOrdHdrDis TempPurOrdHdrDis_idx01 CO Branch Account OrderNo SequenceNo
index TempPurOrdDet TempPurOrdDet_idx01 CO Branch Account OrderNo LineNo StockCode LinkCode
index TempPurOrdDetClaim TempPurOrdDetClaim_idx01 CO Branch Account OrderNo LineNo StockCode LinkCode ClaimCode
index TempPurOrdDetDis TempPurOrdDetDis_idx01 CO Branch Account OrderNo LineNo StockCode LinkCode SequenceNo
index TempPurOrdDetPrice TempPurOrdDetPrice_idx01 CO Branch Account OrderNo LineNo StockCode LinkCode PriceCode
index TempPurOrdDetSizes TempPurOrdDetSizes_idx01 CO Branch Account OrderNo LineNo StockCode LinkCode SizeCode
index ImportHeader ImportHeader_idx01 CO Branch Status TxTp DocNo
index ImportHeader ImportHeader_idx02 CO Branch TxTp DocNo Status
index ImportDetails ImportDetails_idx02 CO Branch TxTp DocNo
index TempPURXPOHdr TempPURXPOHdr_idx01 CO Branch Status OrderNo
index TempPURXPOHdr TempPURXPOHdr_idx02 CO Branch OrderNo
index TempPURXPOHdr TempPURXPOHdr_idx03 CO Branch XPCOrdRef
index TempPURXPOHdr TempPURXPOHdr_idx04 CO Branch OrderDate OrderNo
index TempPURXPODet TempPURXPODet_idx01 CO Branch OrderNo StockCode LinkCode
index TempPURXPODet TempPURXPODet_idx02 CO Branch OrderNo SuppCode StockCode LinkCode
index TempPURXPODet TempPURXPODet_idx03 CO Branch OrderNo VendorCode SuppCode
index TempPURXPODet TempPURXPODet_idx04 CO Branch OrderNo XPCOrdRef Barcode
index TempPURXPODet TempPURXPODet_idx05 CO Branch OrderNo XPCOrdNo Barcode
index TempPURXPODetPrice TempPURXPODetPrice_idx01 CO Branch OrderNo StockCode LinkCode PriceCode
index TempPURXPODetPrice TempPURXPODetPrice_idx02 CO Branch OrderNo LineNo StockCode LinkCode PriceCode
index TempPURXPOHdrRule TempPURXPOHdrRule_idx01 CO Branch OrderNo
)TILLDB";
}

}  // namespace brt::tilldb
