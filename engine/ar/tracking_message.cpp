/*
 * Packs camera pictures and tracking results into flat byte messages and unpacks them at the other
 * end. Each message is a fixed header copied byte for byte, followed by a variable tail: pixel
 * rows for a request, the problem text for a reply. The encoders append header, then tail; the
 * decoders check size, tag and ranges before they touch the tail, and return nullopt on a
 * mismatch. Both directions share the header structs, so a changed field changes both ends at
 * once.
 */
#include "engine/ar/tracking_message.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint32_t kRequestTag = 0x51525457;  // "WTRQ"
constexpr std::uint32_t kReplyTag = 0x50525457;    // "WTRP"

// Dimensions far beyond any camera's: a larger header is a corrupt one, and the product
// below cannot overflow.
constexpr std::int32_t kMaxSide = 16384;

// Fields are ordered so that the double falls on offset 32 with no padding: eight 4-byte fields,
// then 8 bytes, 40 in all. Both programs must be built with the same layout.
struct RequestHeader {
  std::uint32_t tag;
  std::int32_t width;
  std::int32_t height;
  std::int32_t format;
  float fx, fy, cx, cy;
  double seconds;
};

struct ReplyHeader {
  std::uint32_t tag;
  std::uint8_t found, changed, seen, work;
  std::int32_t inliers;
  float position[3];
  float rotation[4];  // w, x, y, z
  std::uint32_t problemBytes;
};

template <typename T>
void Append(std::vector<std::uint8_t>& out, const T& value) {
  // Grown then copied into: GCC 12 at -O3 reads a range insert of a fresh vector's first
  // bytes as an overflow (a false -Wstringop-overflow).
  const std::size_t at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &value, sizeof(T));
}

// The caller must have checked that `message` holds at least sizeof(T) bytes. Copying, rather than
// casting the pointer, also works when the bytes are not aligned for T.
template <typename T>
T Read(std::span<const std::uint8_t> message) {
  T value;
  std::memcpy(&value, message.data(), sizeof(T));
  return value;
}

}  // namespace

void EncodeTrackRequest(const CameraFrame& frame, const CameraIntrinsics& intrinsics, double seconds,
                        std::vector<std::uint8_t>& out) {
  out.clear();
  const RequestHeader header{kRequestTag,  frame.width,  frame.height, static_cast<std::int32_t>(frame.format),
                             intrinsics.fx, intrinsics.fy, intrinsics.cx, intrinsics.cy, seconds};
  Append(out, header);
  // The header alone goes out for an empty frame. The decoder refuses it, because a side is not
  // positive or the pixel bytes are absent.
  if (frame.empty()) return;
  const std::size_t row = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(BytesPerPixel(frame.format));
  out.reserve(out.size() + row * static_cast<std::size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    // The source advances by stride but only `row` bytes are copied, so padding at the end of a
    // row is left behind.
    const std::uint8_t* from = frame.pixels + static_cast<std::size_t>(y) * frame.stride;
    out.insert(out.end(), from, from + row);
  }
}

std::optional<TrackRequest> DecodeTrackRequest(std::span<const std::uint8_t> message) {
  if (message.size() < sizeof(RequestHeader)) return std::nullopt;
  const auto header = Read<RequestHeader>(message);
  if (header.tag != kRequestTag || header.width <= 0 || header.height <= 0 || header.width > kMaxSide ||
      header.height > kMaxSide) {
    return std::nullopt;
  }
  PixelFormat format;
  // The number is matched against the known formats before the cast, so BytesPerPixel below never
  // sees a value outside them.
  switch (header.format) {
    case static_cast<std::int32_t>(PixelFormat::Gray8):
    case static_cast<std::int32_t>(PixelFormat::Rgb8):
    case static_cast<std::int32_t>(PixelFormat::Bgr8):
    case static_cast<std::int32_t>(PixelFormat::Rgba8):
      format = static_cast<PixelFormat>(header.format);
      break;
    default:
      return std::nullopt;
  }
  const std::size_t row = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(BytesPerPixel(format));
  // The length must match exactly, not just suffice: 640 x 480 at 3 bytes a pixel needs 40 + 1920
  // * 480 = 921640 bytes.
  if (message.size() != sizeof(RequestHeader) + row * static_cast<std::size_t>(header.height)) return std::nullopt;
  TrackRequest request;
  // Rows arrive packed, so the stride is simply the row length. The message's storage must outlive
  // the returned request.
  request.frame = {header.width, header.height, format, message.data() + sizeof(RequestHeader), row};
  request.intrinsics = {header.fx, header.fy, header.cx, header.cy};
  request.seconds = header.seconds;
  return request;
}

std::vector<std::uint8_t> EncodeTrackReply(const TrackReply& reply) {
  const TrackResult& r = reply.result;
  const ReplyHeader header{kReplyTag,
                           static_cast<std::uint8_t>(r.found),
                           static_cast<std::uint8_t>(r.changed),
                           static_cast<std::uint8_t>(r.seen),
                           static_cast<std::uint8_t>(r.work),
                           r.inliers,
                           {r.pose.position.x, r.pose.position.y, r.pose.position.z},
                           {r.pose.rotation.w, r.pose.rotation.x, r.pose.rotation.y, r.pose.rotation.z},
                           static_cast<std::uint32_t>(reply.problem.size())};
  std::vector<std::uint8_t> out;
  out.reserve(sizeof(header) + reply.problem.size());
  Append(out, header);
  out.insert(out.end(), reply.problem.begin(), reply.problem.end());
  return out;
}

std::optional<TrackReply> DecodeTrackReply(std::span<const std::uint8_t> message) {
  if (message.size() < sizeof(ReplyHeader)) return std::nullopt;
  const auto header = Read<ReplyHeader>(message);
  // `work` travels as an unsigned byte, so one upper bound keeps the cast below within the enum's
  // range.
  if (header.tag != kReplyTag || header.work > static_cast<std::uint8_t>(TrackResult::Work::Tracking) ||
      message.size() != sizeof(ReplyHeader) + header.problemBytes) {
    return std::nullopt;
  }
  TrackReply reply;
  // The text is copied, so unlike a request, a decoded reply does not depend on the message
  // afterwards.
  reply.problem.assign(reinterpret_cast<const char*>(message.data() + sizeof(ReplyHeader)), header.problemBytes);
  TrackResult& r = reply.result;
  r.found = header.found != 0;
  r.changed = header.changed != 0;
  r.seen = header.seen != 0;
  r.work = static_cast<TrackResult::Work>(header.work);
  r.inliers = header.inliers;
  r.pose.position = Vec3(header.position[0], header.position[1], header.position[2]);
  r.pose.rotation = Quat(header.rotation[0], header.rotation[1], header.rotation[2], header.rotation[3]);
  return reply;
}

}  // namespace engine
