/*
 * Builds the texts shown when a power action fails: the menu name of an ActionKind value, and a
 * message combining that name, the system's reason and the error number.
 */
#include "core/PowerFailure.h"

#include "core/ActionKind.h"

namespace core {

std::string PowerActionName(int32_t kind) {
    switch (kind) {
        case akShutdown:
            return u8"シャットダウン";
        case akStandby:
            return u8"スタンバイ";
        case akHibernate:
            return u8"休止";
        case akRestart:
            return u8"再起動";
        case akLogoff:
            return u8"ログオフ";
        case akScreenSaver:
            return u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動";
        case akLock:
            return u8"ﾊﾟｿｺﾝのﾛｯｸ";
        default:
            return {};
    }
}

std::string PowerFailureText(int32_t kind, uint32_t error, std::string_view reason) {
    // An unknown kind leaves the quoting brackets empty, since PowerActionName returns no text for
    // it.
    std::string text = u8"「" + PowerActionName(kind) + u8"」を実行できませんでした。\n\n";
    // The system's texts end in a line break; the box shows its own.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.remove_suffix(1);
    // A reason of only line breaks and spaces is dropped entirely, so the error number follows the
    // blank line directly.
    if (!reason.empty()) text += std::string(reason) + "\n";
    text += u8"(エラー " + std::to_string(error) + ")";
    return text;
}

}  // namespace core
