#pragma once
// What a report form declares about itself, as named values:
//
//   const ReportFormSpec kSpec{.code = "RST013",
//                              .caption = "Reports : Stock Onhand",
//                              .memo = "Print a Stock Onhand Report for a selected Period",
//                              .title = "Stock Onhand Report",
//                              .confirm = "Begin Printing Report ?",
//                              .waitMessage = "Please wait while report loads...",
//                              .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};
//
// with what the form does otherwise than every form: Enter in its edits, the
// message and label of its additional criteria, its row counter, and the
// message while its report runs; and the branch-combo presets the report
// families choose from.

// The additional-criteria dialog a form offers on its "Functions" item and F5.
enum class CriteriaKind {
    None,      // no dialog: the item (if any) does nothing
    Stock,     // the stock dialog, every column qualified with the alias
    StockAll,  // the stock dialog with the alias as its one prefix (xPFAll)
    Debtor,       // the debtor dialog (TfrmBRT101), every filter on the alias
    DebtorRoute,  // its earlier twin with routes (TfrmBRT103), every filter on the alias
};

struct CriteriaSpec {
    const char* item = "";  // "Selection Criteria" / "Additional Criteria"; empty: no item
    CriteriaKind kind = CriteriaKind::None;
    const char* alias = "";  // the table alias the returned condition is written on
    const char* salesRepAlias = "";  // the debtor dialog's sales-rep filter on another alias (the document's rep)
    // Status panel 1 ("Info") once the dialog returned criteria; empty: the
    // panel is only cleared.
    const char* message = "Additional Criteria Selected";
    // The label under the criteria while they hold; empty: the criteria
    // chosen ("Additional criteria - Supplier: 100; ...").
    const char* label = "";
};

// What Enter does in the named criteria edits (names separated by blanks).
// In every other criteria control it moves the focus on to the next one.
struct EnterKeys {
    const char* stays = "";   // Enter does nothing (an edit without the form's key handler)
    const char* prints = "";  // Enter runs the report, as Print does
};

// The row counter of a row loop (StepProgress): the text and the row number,
// and "/" and the row count when `total` is set.
struct ProgressSpec {
    const char* text = "Processing : ";
    bool total = false;
    const char* label = "";  // the form's own counter label (a hint it declares); empty: lblCnt
};

struct ReportFormSpec {
    const char* code;             // report code, template name and status panel 0
    const char* caption;          // window caption
    const char* memo = "";        // description memo
    const char* title = "";       // status panel 1
    // Empty: the run asks nothing. With askTitle a yes/no question with
    // that title (sg_AskYesNo), otherwise the print request (sg_ConfirmPrint).
    const char* confirm = "Begin Report?";
    const char* askTitle = "";
    bool confirmFirst = false;  // the question comes before the checks (a declined run is never checked)
    const char* printItem = "Print/Preview";  // the navigation item that runs the report
    // Status panel 1 while the report runs. Empty: the form shows none of
    // its own there; what its extraction showed last stays.
    const char* waitMessage = "Printing Report. Please wait.....";
    const char* waitKind = "Info";
    CriteriaSpec criteria{};
    // "Output to Grid Only": a check box whose tick has the viewer show the
    // data in grids instead of the report.
    bool gridOutputBox = false;
    const char* toolbar = "NNNNNNNNNN";  // the main toolbar's flags while the form is active
    bool keepOpenEntry = false;          // closing leaves the form's entry in the open-forms list
    const char* exitQuestion = "";       // asked (title "Info") before Exit closes the form; empty: none
    // The template the report prints when the suite names it otherwise than
    // the code (its print unit's, or a shared one); empty: the code's.
    const char* templateName = "";
    // The form shows its rows in grids and workbooks, printed as they stand:
    // it has no template.
    bool gridOnly = false;
    EnterKeys enter{};
    ProgressSpec progress{};
};

// How a branch combo is filled (sld_LoadCombo conventions).
enum class BranchItems {
    TradingWithAll,  // "SysBranch", "All Branches", head office left out
    EveryWithAll,    // "SysBranch", the rule's first entry, every branch
    NoAll,           // "SYSBRANCH", "N": the branches only
    TradingNoAll,    // "SysBranch", "N", head office left out: the trading branches only
    TradingOnlyWithAll,  // "SysBranch", "All Branches", trading branches only, head office left out
    TradingFlagNoAll,    // "SysBranch", "N", trading branches only (head office too when it trades)
    TradingOnlyNoAll,    // "SysBranch", "N", trading branches only, head office left out
};

// The session's branch a form preselects for a user outside head office;
// read when the form is shown.
// LoginDebtorAtHO: the log-in branch; head office the debtor-share branch.
enum class HomeBranch { Stock, Login, Creditor, Debtor, Ledger, Purchase, LoginDebtorAtHO };

struct BranchRule {
    BranchItems items = BranchItems::TradingWithAll;
    const char* firstEntry = "";     // EveryWithAll; TradingWithAll when given (else "All Branches")
    HomeBranch home = HomeBranch::Stock;
    bool headOfficeItems = false;    // a head-office user gets TradingWithAll instead
    bool addGSM = false;             // head office: "*GSM* - Global Stock Master" at the end
    bool disabled = false;           // always disabled
    bool disabledUnlessHO = false;   // disabled for users outside head office
    bool focusForHO = true;          // head office: the combo gets the focus
    bool alwaysHome = false;         // the home branch also for head office
    bool alwaysFirst = false;        // every user starts at the first item
};

// The branch combos of the report families.
namespace BranchPreset {
// The stock branch, never chosen (the stock master list): every branch is
// listed, so a head office that holds the stock is there too.
inline constexpr BranchRule StockLocked{
    .items = BranchItems::NoAll, .home = HomeBranch::Stock, .disabled = true, .alwaysHome = true};
// Trading branches with "*ALL*"; the stock branch preselected.
inline constexpr BranchRule Stock{.home = HomeBranch::Stock};
// The trading branches only; the stock branch preselected.
inline constexpr BranchRule StockTrading{.items = BranchItems::TradingNoAll, .home = HomeBranch::Stock};
// Every branch under "*ALL* - Y"; the creditor-share branch preselected for
// every user; only head office may change it.
inline constexpr BranchRule CreditorHeadOffice{.items = BranchItems::EveryWithAll, .firstEntry = "Y",
                                               .home = HomeBranch::Creditor, .disabledUnlessHO = true, .alwaysHome = true};
// As CreditorHeadOffice with the stock-share branch preselected.
inline constexpr BranchRule StockHeadOffice{.items = BranchItems::EveryWithAll, .firstEntry = "Y",
                                            .home = HomeBranch::Stock, .disabledUnlessHO = true, .alwaysHome = true};
// Every branch under "*ALL* - All Branches": head office all of them, any
// other user its log-in branch only.
inline constexpr BranchRule LoginOrAll{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                                       .home = HomeBranch::Login, .disabledUnlessHO = true};
// Every branch under "*ALL* - All Branches": head office all of them, any
// other user starts on the creditor-share branch and may change it.
inline constexpr BranchRule CreditorOrAll{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                                          .home = HomeBranch::Creditor};
// As Stock; head office does not get the focus.
inline constexpr BranchRule StockNoFocus{.home = HomeBranch::Stock, .focusForHO = false};
// As Stock; head office may also report the global stock master.
inline constexpr BranchRule StockWithGSM{.home = HomeBranch::Stock, .addGSM = true};
// The log-in branch; head office may also report the global stock master.
inline constexpr BranchRule LoginWithGSM{.home = HomeBranch::Login, .addGSM = true};
// Every branch under "All - Branches"; only head office may change it.
inline constexpr BranchRule EveryStockHeadOffice{
    .items = BranchItems::EveryWithAll, .firstEntry = "All - Branches", .disabledUnlessHO = true};
// Every branch under "*ALL* - All Branches"; the stock branch preselected.
inline constexpr BranchRule EveryStock{.items = BranchItems::EveryWithAll, .firstEntry = "*ALL* - All Branches"};
// Head office: trading branches with "*ALL*"; others: their stock branch among the branches.
inline constexpr BranchRule StockOwnOrAll{.items = BranchItems::NoAll, .headOfficeItems = true};
// Every branch under "*ALL* - ALL Branches", the first item for everyone.
inline constexpr BranchRule EveryFromALLBranches{.items = BranchItems::EveryWithAll, .firstEntry = "ALL Branches", .alwaysFirst = true};
// Head office: trading branches with "*ALL*"; others: every branch with
// "*ALL*". The log-in branch for everyone (the sending branch of a transfer).
inline constexpr BranchRule LoginEveryOrTrading{
    .items = BranchItems::EveryWithAll, .firstEntry = "All Branches", .home = HomeBranch::Login, .headOfficeItems = true,
    .alwaysHome = true};
// As LoginEveryOrTrading, starting on "*ALL*" (the receiving branch of a transfer).
inline constexpr BranchRule EveryOrTradingFromAll{
    .items = BranchItems::EveryWithAll, .firstEntry = "All Branches", .headOfficeItems = true, .alwaysFirst = true};
// The log-in branch, never changed; every branch listed under the first entry.
inline constexpr BranchRule LoginLockedY{
    .items = BranchItems::EveryWithAll, .firstEntry = "Y", .home = HomeBranch::Login, .disabled = true, .alwaysHome = true};
// Every branch under "*ALL* - Y"; the log-in branch preselected, which only
// head office may change.
inline constexpr BranchRule LoginHeadOfficeY{.items = BranchItems::EveryWithAll, .firstEntry = "Y",
                                             .home = HomeBranch::Login, .disabledUnlessHO = true, .alwaysHome = true};
inline constexpr BranchRule LoginLockedBranches{
    .items = BranchItems::EveryWithAll, .firstEntry = "Branches", .home = HomeBranch::Login, .disabled = true,
    .alwaysHome = true};
// Every branch with "*ALL*": head office chooses, other users report their log-in branch.
inline constexpr BranchRule LoginUnlessHeadOffice{
    .items = BranchItems::EveryWithAll, .firstEntry = "All Branches", .home = HomeBranch::Login, .disabledUnlessHO = true};
// Every branch under "*ALL* - Y"; the debtor-share branch preselected (also
// for head office), which only head office may change.
inline constexpr BranchRule DebtorShare{
    .items = BranchItems::EveryWithAll, .firstEntry = "Y", .home = HomeBranch::Debtor, .disabledUnlessHO = true, .alwaysHome = true};
// Trading branches only, head office left out, with "*ALL*"; the log-in
// branch preselected, for head office too (which is not listed: nothing is
// selected until it chooses).
inline constexpr BranchRule DebtorLogin{
    .items = BranchItems::TradingOnlyWithAll, .home = HomeBranch::Login, .focusForHO = false, .alwaysHome = true};
// Trading branches only, head office left out, with "*ALL*"; the
// stock-share branch preselected for every user, which only head office
// may change (the buyer cycles).
inline constexpr BranchRule StockTradingLocked{.items = BranchItems::TradingOnlyWithAll, .home = HomeBranch::Stock,
                                               .disabledUnlessHO = true, .focusForHO = false, .alwaysHome = true};
// Every branch under "*ALL* - Y"; the stock-share branch, never changed.
inline constexpr BranchRule StockLockedY{
    .items = BranchItems::EveryWithAll, .firstEntry = "Y", .home = HomeBranch::Stock, .disabled = true, .alwaysHome = true};
// The trading branches, no "*ALL*"; the log-in branch for every user, which
// only head office may change (the delivery schedule).
inline constexpr BranchRule LoginTradingLocked{.items = BranchItems::TradingFlagNoAll, .home = HomeBranch::Login,
                                               .disabledUnlessHO = true, .alwaysHome = true};
// The trading branches without head office, no "*ALL*", the first for
// every user (the order-maker performance).
inline constexpr BranchRule TradingOnlyFirst{.items = BranchItems::TradingOnlyNoAll, .focusForHO = false, .alwaysFirst = true};
// As DebtorLogin, and only head office may change it.
inline constexpr BranchRule DebtorLoginLocked{.items = BranchItems::TradingOnlyWithAll, .home = HomeBranch::Login,
                                              .disabledUnlessHO = true, .focusForHO = false, .alwaysHome = true};
// Every branch under "*ALL* - ALL Branches": head office starts at all of
// them, any other user at its stock branch.
inline constexpr BranchRule StockOrAllBranches{.items = BranchItems::EveryWithAll, .firstEntry = "ALL Branches",
                                               .home = HomeBranch::Stock};
// The branches only, on the stock branch; only head office may choose another.
inline constexpr BranchRule StockChosenByHO{
    .items = BranchItems::NoAll, .home = HomeBranch::Stock, .disabledUnlessHO = true, .alwaysHome = true};
// Every branch under "*ALL* - All Branches", which every user starts at.
inline constexpr BranchRule EveryFromAll{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches", .alwaysFirst = true};
// Every branch under "*ALL* - Y"; every user starts on the log-in branch.
inline constexpr BranchRule LoginEveryY{
    .items = BranchItems::EveryWithAll, .firstEntry = "Y", .home = HomeBranch::Login, .alwaysHome = true};
// Trading branches under "*ALL* - All Branches", which every user starts at.
inline constexpr BranchRule TradingFromAll{.alwaysFirst = true};
// Every branch under "*ALL* - BRANCHES": head office all of them, any other
// user its log-in branch only (the sales line reports).
inline constexpr BranchRule SalesLoginOrAll{.items = BranchItems::EveryWithAll, .firstEntry = "BRANCHES",
                                            .home = HomeBranch::Login, .disabledUnlessHO = true};
// Every branch under "*ALL* - All Branches"; every user starts on the log-in
// branch, which only head office may change (the till transaction list).
inline constexpr BranchRule LoginAlwaysOrAll{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                                             .home = HomeBranch::Login, .disabledUnlessHO = true, .alwaysHome = true};
// Every branch under "*ALL* - All Branches"; every user starts on the
// stock-share branch, which only head office may change (the sales history).
inline constexpr BranchRule StockAllHeadOffice{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                                               .home = HomeBranch::Stock, .disabledUnlessHO = true, .alwaysHome = true};
// Trading branches with "*ALL*"; any user outside head office keeps the
// stock branch (a purchasing share held by head office is not among the
// trading branches).
inline constexpr BranchRule StockOrAllLocked{.home = HomeBranch::Stock, .disabledUnlessHO = true};
// Every branch under "*ALL* - Y": head office starts at all of them, any
// other user keeps its stock branch (the creditors' items).
inline constexpr BranchRule StockItemsOrAllY{
    .items = BranchItems::EveryWithAll, .firstEntry = "Y", .home = HomeBranch::Stock, .disabledUnlessHO = true};
// Every branch under "*ALL* - All Branches"; the log-in branch, never changed.
inline constexpr BranchRule LoginLocked{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                                        .home = HomeBranch::Login, .disabled = true, .alwaysHome = true};
// Every branch under "*ALL* - All Branches"; the log-in branch preselected,
// at head office the debtor-share branch (the age analyses).
inline constexpr BranchRule DebtorAgeing{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                                         .home = HomeBranch::LoginDebtorAtHO, .alwaysHome = true};
// Every branch under "*ALL* - All Branches"; every user starts on the
// log-in branch and may change it (the current till status).
inline constexpr BranchRule LoginOpenOrAll{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                                           .home = HomeBranch::Login, .alwaysHome = true};
// Every branch under "*ALL* - All Branch"; every user starts on the log-in
// branch, which only head office may change (the overs and unders by till).
inline constexpr BranchRule LoginAlwaysOrAllBranch{.items = BranchItems::EveryWithAll, .firstEntry = "All Branch",
                                                   .home = HomeBranch::Login, .disabledUnlessHO = true, .alwaysHome = true};
}  // namespace BranchPreset

// The account criterion of a form, of the creditors or the debtors: an
// upper-case account edit with a pick-list button and a read-only name
// beside it (or on its own row). It is the one account edit of the report
// forms (TfrmReportBase::addAccountEdit); the rules below are the forms'.
enum class AccountLookup {
    // Creditors. Leaving the edit: "?" opens the pick list, an account is
    // looked up and one that is not found opens the list at the typed
    // text; the button fills the account from a choice.
    Pattern,
    // Creditors. The button puts the list's answer in both edits, a cancel
    // blanks them; leaving the edit only looks up the name; an account
    // without a name is dropped at print.
    NameOnly,
    // Creditors, the frame of the creditor reports. Leaving the edit: blank
    // clears the name; "?" opens the pick list, and when nothing is picked
    // "?" is looked up as an account; an account found shows its name; one
    // not on file opens the list at the typed text and, when nothing is
    // picked, "Account Number Entered was NOT FOUND".
    Frame,
    // Debtors. The button opens the pick list (no start text) and puts the
    // chosen account in the edit; leaving a non-blank account shows its
    // name, or "Debtor Account Number is INVALID" in status panel 1. The run
    // is not blocked by either.
    Debtor,
};

struct AccountRule {
    AccountLookup lookup = AccountLookup::Pattern;
    const char* nameEdit = "edName";
    const char* nameCaption = "";   // empty: the name stands beside the account
    bool keepFocusWhenBlank = false;  // leaving the edit blank returns the focus to it
    const char* hint = "";            // the edit's empty-text hint
    // Debtor: status panel 1 cleared first; a typed "?" opens the pick list
    // first; an unknown account takes the focus back.
    bool clearPanel = false, questionMark = false, refocus = false;
};

// What a run that found nothing to report says (status panel 1, "Error").
inline constexpr const char* kNoDataFound = "NO Data Found for Selection";

inline constexpr const char* kAccountNotFound = "Account Number Entered was NOT FOUND";
inline constexpr const char* kInvalidDebtorAccount = "Debtor Account Number is INVALID";
