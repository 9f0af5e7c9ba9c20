// Anchor for the front-end library; the front end is mostly templates.
namespace frontend {}
