#pragma once

namespace tavrin {

// Every line icon of the app, one name a picture. Each is an outline on a
// 24 by 24 grid; the widget kit's icon catalogue (app/widgets/icons) holds
// the outlines and draws them. The names sit here, beside the colours, so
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
};

} // namespace tavrin
