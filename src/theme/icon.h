#pragma once

namespace tavrin {

// Every line icon of the app, one name a picture. Most are outlines on a
// 24 by 24 grid; the rest are painter calls in fractions of their box. The
// widget kit's icon catalogue (app/widgets/icons) holds both and draws them. The names sit here, beside the colours, so
// that controllers can choose an icon without the kit.
enum class Icon {
    // The settings pages.
    bell,
    login,
    lineChart,
    candlestick,
    receipt,
    waves,
    megaphone,
    atSign,
    history,
    verifiedUser,
    addPerson,
    search,
    group,
    socialDistance,
    // The profile editors.
    badge,
    accountCircle,
    wallpaper,
    subject,
    wc,
    envelope,
    phone,
    cake,
    locationPin,
    person,
    contactCard,
    editNote,
    tune,
    phoneInTalk,
    image,
    photoLibrary,
    close,
    checkCircle,
    radioEmpty,
    // Closing an account.
    deleteAccount,
    personOff,
    password,
    taskDone,
    wallet,
    privacyTip,
    ruleFolder,
    warning,
    errorOutline,
    // The standard shell.
    candles,
    exchange,
    bars,
    coin,
    spot,
    star,
    arrowOut,
    overview,
    contacts,
    dragHandle,
    arrange,
    pilot,
    // The desktop's navigation.
    community,
    swap,
    paperPlane,
    chat,
    headset,
    signOut,
    // Signing in.
    dashboard,
    bolt,
    lock,
    openLock,
    chevronRight,
    // Drawn in fractions of their box with a pen in pixels (see the box
    // rows of the catalogue).
    // The data screens.
    upload,
    uploadFile,
    download,
    cleaning,
    remove,
    eye,
    file,
    sensor,
    folder,
    info,
    calendar,
    chevronLeft,
    dataChevronRight,
    dataClose,
    expandMore,
    expandLess,
    refresh,
    error,
    sort,
    // The quant dashboard.
    storefront,
    settings,
    dashboardCustomize,
    playCircle,
    monitorHeart,
    storage,
    chart,
    plus,
    cloudUpload,
    more,
    play,
    edit,
    rename,
    dashboardRemove,
    tree,
    code,
    dashboardTune,
    check,
    dashboardHistory,
    stop,
    dashboardRefresh,
    dashboardWallet,
    bank,
    payments,
    trendingUp,
    dashboardLock,
    snowflake,
    // The visual strategy editor.
    visualCandlestick,
    multiLine,
    funnel,
    shield,
    target,
    layers,
    visualStorage,
    visualTree,
    pointer,
    copy,
    visualRemove,
    undo,
    redo,
    mosaic,
    minus,
    fitScreen,
    mouse,
    link,
    linkOff,
    visualClose,
    visualSearch,
    visualStar,
    starFilled,
    document,
    visualCode,
    save,
    pencil,
    visualCheckCircle,
    visualInfo,
    expandArrow,
    visualChevronRight,
    upDown,
    arrowBack,
    // The shortcut editor and the settings dialog (on the 24-unit grid, drawn with its own calls).
    keyboard,
    shortcutStar,
    shortcutCandles,
    shortcutCode,
    shortcutLock,
    shortcutSettings,
    palette,
    language,
    shortcutLineChart,
    shortcutChevronRight,
    chevronDown,
    shortcutEdit,
    restore,
    shortcutClose,
    shortcutCheck,
    // The trade result.
    resultCheck,
    resultCross,
    resultErrorOutline,
    resultClock,
    business,
    resultSave,
    share,
    // The desktop bars.
    barBank,
    barWallet,
    gear,
    barChevronDown,
    arrowUpRight,
    arrowDownLeft,
    // The media and web pages.
    lineClose,
    back,
    linePlay,
    pause,
    brokenImage,
    globe,
    brokenLink,
    lineError,
    // The chart controls.
    chartChevronDown,
    chartCheck,
    chartCandlestick,
    chartLine,
    chartTune,
    chartGrid,
    barChart,
    chartCross,
    chartPlus,
    chartErrorOutline,
    // The docking workspace.
    pin,
    pinFilled,
    dockMore,
    dockClose,
    dockPlus,
    dockChevronDown,
    dockLayout,
    // The debug console's socket actions.
    debugRefresh,
    networkCheck,
    debugLinkOff,
    heart,
    debugClock,
    // The form fields, in the square centred in their box.
    fieldArrowDown,
    fieldArrowUp,
    fieldArrowLeft,
    fieldArrowRight,
    fieldSearch,
    fieldClear,
    // The candle chart's controls.
    klinePen,
    klineUndo,
    klineClear,
    klineGear,
    klineOpenInFull,
    klineCheckCircle,
    klineLineChart,
    klineHorizontalRule,
    klineVerticalSwap,
    klineCandlestick,
    klineMonthGrid,
    klineBarChart,
    // The assets screens, on a 16 grid centred in their box.
    assetsArrowDown,
    assetsArrowUp,
    assetsTransfer,
    assetsRefresh,
    assetsCalendar,
    assetsClose,
    assetsReceipt,
    assetsChevronDown,
    assetsSearch,
    assetsGrid,
    assetsCircle,
    // The backtest replay's controls.
    replayPlay,
    replayPause,
    replaySkipNext,
    replayStop,
    replayTune,
    replayFollow,
    replayRemove,
    // The composition editor, on the 24 grid.
    compositionCandles,
    compositionLogin,
    compositionLogout,
    compositionCompare,
    compositionFunnel,
    compositionClock,
    compositionSliders,
    compositionChart,
    compositionAddChart,
    compositionAdd,
    compositionRemove,
    compositionAddBox,
    compositionTree,
    compositionChecklist,
    compositionSave,
    compositionClose,
    compositionInfo,
    compositionUndo,
    compositionRedo,
    compositionCopy,
    compositionBin,
    compositionFit,
    compositionArrange,
    compositionSubject,
    compositionPencil,
    compositionUnlink,
    compositionFunction,
    compositionPlay,
    compositionCheck,
    // The optimisation surface's toolbar, on a 16 grid.
    surfaceRotate,
    surfaceCentre,
    // The order ticket's number steppers, on a 15 grid.
    stepperMinus,
    stepperPlus,
    // The bottom status bar's buttons.
    statusBarCandles,
    statusBarEnterFullScreen,
    statusBarExitFullScreen,
    statusBarTune,
    // The financial calendar's buttons, on a 16 grid.
    calendarButtonCalendar,
    calendarButtonUp,
    calendarButtonBack,
    // The quote rows' favourite star, as their star buttons draw it, and
    // as their menus draw it a pixel inside its 16 px box.
    favoriteStar,
    favoriteStarFilled,
    quoteMenuStar,
    quoteMenuStarFilled,
    // An account currency without a picture of its own, and the coin
    // switch's segments: an outlined wallet on the 24 grid.
    accountWallet,
    // The country list's check, in a 2.2 px pen at any size.
    countryCheck,
    // The password field's eye, open or struck through, on the 24 grid.
    passwordEye,
    passwordEyeStruck,
    // The onboarding steps' status icons: a check, the check on a round
    // badge in the ink (its mark in the mark colour), a circular arrow, a
    // cross.
    kycCheck,
    kycCheckOnBadge,
    kycRefresh,
    kycClose,
    // The market detail's favourite heart, outlined or filled, in the
    // square centred in its box.
    detailFavorite,
    detailFavoriteFilled,
    // The trade desk's watchlist search, on a 14 grid.
    watchlistSearch,
    // The trade desk's watchlist category line's arrow, open or closed, on
    // a 7 grid from its centre.
    watchlistCategoryOpen,
    watchlistCategoryClosed,
    // The trade desk's section tabs' scroll arrows, on a 17 grid.
    sectionTabsChevronLeft,
    sectionTabsChevronRight,
    // The market panels' reload buttons, on a 14 grid.
    marketRefresh,
    // The strategy marketplace's favourite heart on an 18 grid and its
    // copy mark on a 14 grid.
    marketplaceHeart,
    marketplaceHeartFilled,
    marketplaceCopy,
    // The market detail's back button, on a 52 grid from its centre.
    detailBack,
    // The local runtime card's screen, processor and memory.
    runtimeDesktop,
    runtimeCpu,
    runtimeMemory,
    // The local research entry's flask, on a 17 grid.
    researchFlask,
    // The market navigation's search field, on a 16 grid.
    marketNavigationSearch,
    // The market page's header buttons: favourites and search, on a 44
    // grid.
    marketPageStar,
    marketPageSearch,
    // The market sidebar's section and navigation arrows, filling their
    // box.
    sidebarChevronDown,
    sidebarChevronRight,
    // The order form's number field arrows, in the square centred in the
    // field's step button.
    tradeFormChevronUp,
    tradeFormChevronDown,
    // The dataset list's check box, empty or ticked in the mark colour, on
    // a 14 grid.
    datasetCheck,
    datasetCheckTicked,
    // The quant workbench select's tick beside the chosen entry, on a 14
    // grid.
    workbenchSelectTick,
    // A chat message menu's entries, on a 40 grid.
    menuCopy,
    menuReply,
    menuRemove,
    // The account selector's radio mark, empty or chosen, on a 16 grid.
    accountRadio,
    accountRadioChosen,
    // The appearance section's mode radio, empty or chosen, on an 18 grid.
    appearanceRadio,
    appearanceRadioChosen,
    // A choice row's mark on a 24 grid: the faint ring, and the disc filled
    // in the ink with its tick in the mark colour (the language list's tick
    // and the option lists' sit a little apart).
    choiceRing,
    languageChosen,
    optionChosen,
    // The snack bar's tick in a ring, on a 20 grid.
    snackBarCheck,
    // The close crosses: the notice dialog's button (12 px across on its 32
    // grid), the notice card's box (0.7 of the icon square it is given) and
    // the desktop dialog's (0.36 of its button).
    alertDialogClose,
    alertBoxClose,
    dialogFrameClose,
    // The notice clock badge's clock, its ring and hands measured on the
    // icon square it is given.
    alertClock,
    // The market detail position panel's reload mark and, while it loads,
    // its open ring, on a 30 grid from its centre.
    detailRefresh,
    detailRefreshing,
    // A line chart over its baseline, where an instrument has no chart or
    // no logo.
    chartSymbol,
    // The indicator editors' spanner: its handle and its head with the jaw
    // cut out, on a 32 grid.
    indicatorSpanner,
    // The market detail's stand-in for a trader without a picture: a head
    // over the shoulders, on a 44 grid.
    detailTraderPerson,
    // Drawn by the SVG renderer: the settings centre and the security,
    // system and about pages.
    pagePerson,
    pageLock,
    pageSettings,
    pageInfo,
    pagePassword,
    pageLockReset,
    pageLanguage,
    pageDarkMode,
    pageDashboard,
    pageEqualizer,
    pageBolt,
    pageCheckCircle,
    pageMessage,
    pageEmail,
    pageShield,
    pageHelp,
    pageCancel,
    pageBack,
    pageForward,
};

// The first icon of the box rows; the grid rows come before it.
inline constexpr Icon kFirstBoxIcon = Icon::upload;
// The first icon of the SVG rows, which follow the box rows.
inline constexpr Icon kFirstSvgIcon = Icon::pagePerson;

} // namespace tavrin
