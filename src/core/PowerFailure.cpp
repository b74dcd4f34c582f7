#include "core/PowerFailure.h"

namespace core {

std::string PowerActionName(int32_t kind) {
    switch (kind) {  // ActionKind: akShutdown 1 .. akLock 7
        case 1:
            return u8"シャットダウン";
        case 2:
            return u8"スタンバイ";
        case 3:
            return u8"休止";
        case 4:
            return u8"再起動";
        case 5:
            return u8"ログオフ";
        case 6:
            return u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動";
        case 7:
            return u8"ﾊﾟｿｺﾝのﾛｯｸ";
        default:
            return {};
    }
}

std::string PowerFailureText(int32_t kind, uint32_t error, std::string_view reason) {
    std::string text = u8"「" + PowerActionName(kind) + u8"」を実行できませんでした。\n\n";
    // The system's texts end in a line break; the box shows its own.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.remove_suffix(1);
    if (!reason.empty()) text += std::string(reason) + "\n";
    text += u8"(エラー " + std::to_string(error) + ")";
    return text;
}

}  // namespace core
