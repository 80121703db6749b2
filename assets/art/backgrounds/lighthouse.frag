<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M 276 60 L 280 24 L 292 24 L 296 60 Z" fill="#ffffff"/>
<path d="M 278 44 L 294 44 L 295 52 L 277 52 Z M 279 30 L 293 30 L 293 36 L 279 36 Z" fill="#ee3b3b"/>
<rect x="279" y="16" width="14" height="8" fill="#ffd84a" opacity="{{F?1|0.5|1|0.5}}"/>
<path d="M 278 16 L 286 10 L 294 16 Z" fill="#ee3b3b"/>
</g>
