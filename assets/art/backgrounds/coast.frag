<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M 200 {{HORIZON}} L 220 60 L 260 50 L 300 56 L 320 52 L 320 {{HORIZON}} Z" fill="#b8a888"/>
<path d="M 220 60 L 240 {{HORIZON}} M 260 50 L 270 {{HORIZON}}" stroke="#8a7a60" fill="none"/>
<path d="M 0 {{HORIZON}} L 0 {{HORIZON-6}} Q 60 {{HORIZON-10}} 140 {{HORIZON}} Z" fill="#f2d49a"/>
</g>
